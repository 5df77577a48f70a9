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
#include <cstdio>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/core_state.h"
#include "platform/keyboard/key_repeat.h"
#include "platform/text/text.h"
#include "platform/web/canvas_display.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_keys.h"
#include "platform/web/stored_folder.h"
#include "platform/web/web_speaker.h"

namespace platform {

namespace {

// Where the page lays out the files: the shipped ones (preloaded), the
// stored copy (kept in IndexedDB) and the programs' own folder.
const web::FolderSet Folders{"/shipped", "/stored", "/tumbix"};

// Polls that find no key in a row before the backend starts to rest between
// them: a program waiting for a key then sleeps in the browser's event loop,
// a game that reads one key a tick never does (its tick pause is a wait).
constexpr int IdlePollsBeforeRest = 4;
constexpr int RestMilliseconds = 4;
// After a longer idle spell the rests last up to a display refresh; a key or
// a click still wakes the program at once.
constexpr int IdlePollsBeforeLongRest = 50;
constexpr int LongRestMilliseconds = 16;
// After about a second of nothing the program is waiting for a key: it sleeps
// this long between looks, less when a script line is due sooner or while
// the speaker still has sound to hand over. A program only polling draws
// nothing new, so the canvas shows all there is.
constexpr int IdlePollsBeforeDeepRest = 100;
constexpr int DeepRestMilliseconds = 100;
constexpr int SoundingRestMilliseconds = 20;
// A long run of nothing but clock reads is a busy wait on the clock; it gets
// a rest now and then, which also lets the page draw and take keys.
constexpr long ClockReadsBeforeRest = 2000;
constexpr long ClockReadsBetweenRests = 500;
// The longest a wait sleeps before it looks at the canvas and the sound again.
constexpr double WaitSliceSeconds = 0.016;

class WebBackend final : public Backend {
   public:
    // A replayed recording starts at the time of day it was recorded at.
    explicit WebBackend(const Options& options)
        : start_(web::PageSeconds()),
          timeOfDay_(options.recordedClock ? options.clockStart : web::PageTimeOfDay()) {}

    Micros ElapsedMicros() override {
        return static_cast<Micros>((web::PageSeconds() - start_) * 1e6);
    }
    double TimeOfDayAtStart() override { return timeOfDay_; }

    Micros OnPoll(bool keyFound, Micros nextLineDue) override {
        clockReads_ = 0;
        idlePolls_ = keyFound ? 0 : idlePolls_ + 1;
        if (idlePolls_ >= IdlePollsBeforeDeepRest) {
            DeepRest(nextLineDue);
        } else {
            Look();
            if (idlePolls_ >= IdlePollsBeforeLongRest)
                Rest(LongRestMilliseconds);
            else if (idlePolls_ >= IdlePollsBeforeRest)
                Rest(RestMilliseconds);
        }
        return ElapsedMicros();
    }

    Micros OnClockRead() override {
        ++clockReads_;
        if (clockReads_ >= ClockReadsBeforeRest &&
            (clockReads_ - ClockReadsBeforeRest) % ClockReadsBetweenRests == 0) {
            Rest(1);
            return ElapsedMicros();
        }
        // Looking costs a clock read of its own; a few hundred reads apart is
        // often enough for a display refresh.
        if (clockReads_ % 64 == 0) Look();
        return ElapsedMicros();
    }

    Micros WaitUntil(Micros t) override {
        idlePolls_ = 0;
        clockReads_ = 0;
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
        // Another tab of the page may have stored files since: take them in
        // first, so that storing this one does not undo theirs.
        web::PageLoadStored();
        web::StoreWorkFile(Folders, name);
        web::PageSaveStored();
    }

    void FileRenamed(const std::string& from, const std::string& to) override {
        web::PageLoadStored();
        web::StoreWorkFile(Folders, from);
        web::StoreWorkFile(Folders, to);
        web::PageSaveStored();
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
        int milliseconds = speaker_.Sounding() ? SoundingRestMilliseconds : DeepRestMilliseconds;
        if (nextLineDue != NoDeadline) {
            const Micros left = nextLineDue - ElapsedMicros();
            if (left < Micros{milliseconds} * 1000)
                milliseconds = static_cast<int>(std::max<Micros>(left / 1000, 1));
        }
        Rest(milliseconds);
    }

    double start_;
    double timeOfDay_;
    web::CanvasDisplay display_;
    web::WebSpeaker speaker_;
    int idlePolls_ = 0;
    long clockReads_ = 0;
    KeyRepeatRecord keyRepeat_;
};

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(const Options& options, const char* programName) {
    // Emscripten's file system starts with a umask that masks every
    // permission, so a file the programs create could not be read back.
    umask(022);
    // The page has loaded the stored copy; the programs work in a folder laid
    // out from it and the shipped files.
    web::LayOutWorkFolder(Folders);
    if (chdir(Folders.work.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot enter its folder %s\n", programName, Folders.work.c_str());
        return nullptr;
    }
    return std::make_unique<WebBackend>(options);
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
    if (text.empty()) return 0;
    auto* backend = dynamic_cast<platform::WebBackend*>(platform::RunState().backend.get());
    if (backend && backend->TakesKey((modifiers & 16) != 0)) platform::PushKey(text);
    return 1;
}

}  // extern "C"
