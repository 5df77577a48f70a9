// The browser backend: the page's clock, canvas, keyboard and Web Audio, and
// the programs' folder kept in the browser between visits. The programs'
// blocking loops stay as they are: every wait and every idle key poll gives
// the browser its turn (the build's Asyncify unwinds the program meanwhile).
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/backend.h"
#include "platform/clock/idle_rest.h"
#include "platform/core_state.h"
#include "platform/keyboard/key_repeat.h"
#include "platform/program/program.h"
#include "platform/program/signals.h"
#include "platform/text/text.h"
#include "platform/web/canvas_display.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_keys.h"
#include "platform/web/stored_folder.h"
#include "platform/web/web_pads.h"
#include "platform/web/web_speaker.h"

namespace platform {

namespace {

// Where the page lays out the files: the shipped ones (preloaded), the
// stored copy (kept in IndexedDB) and the programs' own folder.
const web::FolderSet Folders{"/shipped", "/stored", "/tumbix"};
// The game's pause key in play, as a pad's Start button gives it.
const char* const PauseKey = "p";
// Where the page puts what a visit kept as it went.
const char* const KeptFolder = "/page/kept";

// The idle rests the page adds to the core's policy: a long rest lasts a
// display refresh, and a deep rest is shorter while the speaker still has
// sound to hand over.
constexpr int LongRestMilliseconds = 16;
constexpr int SoundingRestMilliseconds = 20;
// The longest a wait sleeps before it looks at the canvas and the sound again.
constexpr double WaitSliceSeconds = 0.016;

class WebBackend final : public Backend {
   public:
    // A replayed recording starts at the time of day it was recorded at.
    WebBackend(std::string program, const Options& options)
        : program_(std::move(program)),
          start_(web::PageSeconds()),
          timeOfDay_(options.recordedClock ? options.clockStart : web::PageTimeOfDay()) {}

    // The program's name, which says which keys are its own.
    const std::string& Program() const { return program_; }

    Micros ElapsedMicros() override {
        return static_cast<Micros>((web::PageSeconds() - start_) * 1e6);
    }
    double TimeOfDayAtStart() override { return timeOfDay_; }

    Micros OnPoll(bool keyFound, Micros nextLineDue) override {
        // A program that polls again without waiting between is waiting for
        // a key; one that waits between its reads is playing.
        playing_ = !lastStepWasPoll_;
        lastStepWasPoll_ = true;
        const PollRest rest = idleRest_.OnPoll(keyFound);
        if (rest == PollRest::DeepRest) {
            DeepRest(nextLineDue);
        } else {
            Look();
            if (rest == PollRest::LongRest)
                Rest(LongRestMilliseconds);
            else if (rest == PollRest::Rest)
                Rest(RestMilliseconds);
        }
        return ElapsedMicros();
    }

    Micros OnClockRead() override {
        if (idleRest_.OnClockRead()) {
            Rest(1);
            return ElapsedMicros();
        }
        // Looking costs a clock read of its own; a few hundred reads apart is
        // often enough for a display refresh.
        if (idleRest_.ClockReads() % 64 == 0) Look();
        return ElapsedMicros();
    }

    Micros WaitUntil(Micros t) override {
        lastStepWasPoll_ = false;
        idleRest_.OnWait();
        for (;;) {
            Look();
            const Micros now = ElapsedMicros();
            if (now >= t) return now;
            // Timers never fire early, so a wait rounded up to the next
            // millisecond ends at its time or just after.
            const double slice = std::min(SecondsFromMicros(t - now), WaitSliceSeconds);
            web::PageSleep(static_cast<int>(std::ceil(slice * 1000)));
        }
    }

    void QueueTone(double frequency, double soundSeconds, double totalSeconds) override {
        const double now = Seconds();
        web::PageToneHandedOver(frequency, soundSeconds, totalSeconds, now);
        speaker_.Queue(synth::SpeakerTone{frequency, soundSeconds, totalSeconds}, now);
    }

    void ModeChanged() override { display_.Invalidate(); }

    bool ReadProgramFile(std::vector<unsigned char>& bytes) override {
        const size_t size = web::PageProgramFileSize();
        if (size == 0) return false;
        bytes.resize(size);
        web::PageCopyProgramFile(bytes.data());
        return true;
    }

    void FileWritten(const std::string& name) override {
        if (leaving_) return KeepInHaste({name});
        // Another tab of the page may have stored files since: take them in
        // first, so that storing this one does not undo theirs.
        web::PageLockFolder();
        web::PageLoadStored();
        web::StoreWorkFile(Folders, name);
        web::PageSaveStored();
        web::PageUnlockFolder();
    }

    void FileRenamed(const std::string& from, const std::string& to) override {
        if (leaving_) return KeepInHaste({from, to});
        web::PageLockFolder();
        web::PageLoadStored();
        web::StoreWorkFile(Folders, from);
        web::StoreWorkFile(Folders, to);
        web::PageSaveStored();
        web::PageUnlockFolder();
    }

    void FileUpdateBegins(const std::string& name) override {
        if (leaving_) return;
        web::PageLockFolder();
        if (web::PageLoadStored()) web::RefreshWorkFile(Folders, name);
    }
    void FileUpdateEnds() override {
        if (!leaving_) web::PageUnlockFolder();
    }

    // The page was hidden or lost the focus: a game in play pauses as with
    // its own pause key, which its next tick reads. True when it does.
    bool PauseIfPlaying() {
        if (!playing_) return false;
        PushKey(PauseKey);
        return true;
    }

    // A pad's state as the page read it now; the keys it means go to the
    // program. True when there were any.
    bool PadLooked(int pad, const web::PadState& state) {
        std::vector<std::string> keys;
        pads_.Update(pad, state, playing_ ? PadContext::Playing : PadContext::WaitingForKey,
                     Seconds(), KeyboardState().keys.size(), keys);
        for (const std::string& key : keys) PushKey(key);
        return !keys.empty();
    }
    void PadGone(int pad) { pads_.Remove(pad); }

    // The page goes: the program is told to end as a desktop session's end
    // tells it (the game enters a name being typed, the editor keeps its
    // unsaved rack beside the rack file), and runs there and then.
    void Leave() {
        leaving_ = true;
        NoteSignal(SIGHUP);
    }

    // A key the page's keyboard event brought; false when it is a repeat
    // that the held-key rule drops.
    bool TakesKey(bool repeated) {
        return TakesKeyDown(keyRepeat_, repeated, KeyboardState().keys.size());
    }

    bool KeepShot(const std::string& fileName) override {
        display_.Present(Seconds(), true);
        std::string tail = fileName.substr(fileName.size() >= 4 ? fileName.size() - 4 : 0);
        for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const bool text = tail == ".txt";
        std::string rows;
        if (text)
            for (const std::string& row : TextScreenRows()) rows += row + "\n";
        web::PageKeepShot(fileName.c_str(), text ? rows.c_str() : nullptr);
        return true;
    }

   private:
    double Seconds() { return SecondsFromMicros(ElapsedMicros()); }

    // The page is on its way out: no lock is waited for and no load or save
    // completes, so what is written is kept where it lasts at once.
    void KeepInHaste(std::initializer_list<std::string> names) {
        for (const std::string& name : names) {
            web::StoreWorkFile(Folders, name);
            web::PageKeepFile(name.c_str());
        }
        web::PageStartSavingStored();
    }

    void Look() {
        speaker_.Pump();
        display_.Present(Seconds());
        // Back in a tab that was hidden: another tab (the editor, say) may
        // have stored files meanwhile, and they are the ones to read now.
        if (web::PageTakeReturn() && web::PageLoadStored()) web::LayOutWorkFolder(Folders);
    }

    void Rest(int milliseconds) {
        web::PageRest(milliseconds);
        Look();
    }

    void DeepRest(Micros nextLineDue) {
        Look();
        const int most = speaker_.Sounding() ? SoundingRestMilliseconds : DeepRestMilliseconds;
        Rest(DeepRestFor(most, nextLineDue, ElapsedMicros()));
    }

    std::string program_;
    double start_;
    double timeOfDay_;
    web::CanvasDisplay display_;
    web::WebSpeaker speaker_;
    IdleRest idleRest_;
    KeyRepeatRecord keyRepeat_;
    bool leaving_ = false;
    bool lastStepWasPoll_ = false;
    bool playing_ = false;
    web::WebPads pads_;
};

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(const Options& options, const char* programName) {
    // Emscripten's file system starts with a umask that masks every
    // permission, so a file the programs create could not be read back.
    umask(022);
    // The page has loaded the stored copy; the programs work in a folder laid
    // out from it and the shipped files.
    web::LayOutWorkFolder(Folders);
    // What the last visit kept as it went (a name typed, an unsaved rack).
    if (web::TakeKeptFiles(Folders, KeptFolder) > 0) web::PageSaveStored();
    web::PageKeptFilesTaken();
    if (chdir(Folders.work.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot enter its folder %s\n", programName, Folders.work.c_str());
        return nullptr;
    }
    return std::make_unique<WebBackend>(programName, options);
}

}  // namespace platform

// ------------------------------------------------------------ from the page

namespace {

// Where the page writes a keydown event's key and code (UTF-8, each ended by
// a zero) before it calls tumbix_key_down.
constexpr size_t KeyFieldSize = 64;
char KeyFields[2 * KeyFieldSize];

std::string Field(const char* start) {
    return std::string(start, strnlen(start, KeyFieldSize - 1));
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* tumbix_key_fields() {
    return KeyFields;
}

// 1: the program's key (gone to it, or a held key's repeat it drops); 2:
// Alt+Enter, full screen for the page; 0: not the programs' key, the browser
// keeps it. Modifiers: 1 Shift, 2 Ctrl, 4 Alt, 8 Meta, 16 a held key's repeat.
// The page is going: the program ends as if its session ended, and runs to
// its end before the page's handler returns.
EMSCRIPTEN_KEEPALIVE void tumbix_page_leaving() {
    auto* backend = dynamic_cast<platform::WebBackend*>(platform::RunState().backend.get());
    if (backend) backend->Leave();
}

// 1: the game was in play and pauses (the page was hidden or lost the focus).
EMSCRIPTEN_KEEPALIVE int tumbix_page_paused() {
    auto* backend = dynamic_cast<platform::WebBackend*>(platform::RunState().backend.get());
    return backend && backend->PauseIfPlaying() ? 1 : 0;
}

// A file the player added (the page put it in /page/added/NAME) goes into
// the programs' folder and its stored copy; the page saves the copy.
EMSCRIPTEN_KEEPALIVE void tumbix_add_file(const char* name) {
    platform::web::TakeFile(platform::Folders, std::string("/page/added/") + name, name);
}

// A pad's buttons (bits 0 to 5 by PadButton, 6 to 9 the d-pad's up, down,
// left and right) and its left stick (-32768 to 32767) at a look of the
// page; 1 when keys went to the program.
EMSCRIPTEN_KEEPALIVE int tumbix_pad(int pad, int bits, int stickX, int stickY) {
    auto* backend = dynamic_cast<platform::WebBackend*>(platform::RunState().backend.get());
    if (!backend) return 0;
    platform::web::PadState state;
    for (int b = 0; b < 6; ++b) state.buttons[b] = (bits >> b & 1) != 0;
    for (int d = 0; d < 4; ++d) state.dpad[d] = (bits >> (6 + d) & 1) != 0;
    state.stickX = stickX;
    state.stickY = stickY;
    return backend->PadLooked(pad, state) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tumbix_pad_gone(int pad) {
    auto* backend = dynamic_cast<platform::WebBackend*>(platform::RunState().backend.get());
    if (backend) backend->PadGone(pad);
}

// 1: the program holds unsaved work, which the page asks before it loses.
EMSCRIPTEN_KEEPALIVE int tumbix_unsaved_work() {
    return platform::HasUnsavedWork() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int tumbix_key_down(int modifiers) {
    platform::web::PageKey key;
    key.key = Field(KeyFields);
    key.code = Field(KeyFields + KeyFieldSize);
    key.shift = (modifiers & 1) != 0;
    key.ctrl = (modifiers & 2) != 0;
    key.alt = (modifiers & 4) != 0;
    key.meta = (modifiers & 8) != 0;
    if (platform::web::IsFullscreenToggle(key)) return 2;
    std::string text = platform::web::TranslatePageKey(key);
    auto* backend = dynamic_cast<platform::WebBackend*>(platform::RunState().backend.get());
    if (!backend || !platform::web::ProgramTakesKey(backend->Program(), text)) return 0;
    if (backend->TakesKey((modifiers & 16) != 0)) platform::PushKey(text);
    return 1;
}

// The page's mouse on the canvas: action 0 move, 1 press, 2 release, 3 wheel;
// button 0 left, 2 right (as the page's events number them; others are not
// the program's); x and y in the frame's pixels.
EMSCRIPTEN_KEEPALIVE void tumbix_pointer(int action, int button, int x, int y, int notches) {
    const bool buttonEvent = action == 1 || action == 2;
    if (action < 0 || action > 3 || (buttonEvent && button != 0 && button != 2)) return;
    platform::PointerEvent event;
    event.action = static_cast<platform::PointerAction>(action);
    event.button = button == 2 ? platform::PointerButton::Right : platform::PointerButton::Left;
    event.x = x;
    event.y = y;
    event.notches = notches;
    platform::PushPointerEvent(event);
}

}  // extern "C"
