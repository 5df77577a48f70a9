/*
 * Carries the backend's requests from C++ to the page's JavaScript object Module.page and brings
 * the answers back. Each public function calls one small JavaScript stub, and no state is kept on
 * this side. Stubs made with EM_JS return at once, while those made with EM_ASYNC_JS suspend the
 * C++ caller until the page's promise settles, so other page events can run in between. Pointers
 * cross as addresses in the module's memory, and truth values as 0 or 1.
 */
#include "platform/web/page_bridge.h"

#include <emscripten.h>

namespace platform::web {

namespace {

// Each call hands over to Module.page, the page's side (web/page.js).
EM_JS(double, JsTimeOfDay, (), { return Module.page.timeOfDay(); });
// The flag is the only difference from JsSleep: true lets input end the rest early.
EM_ASYNC_JS(void, JsRest, (int milliseconds), { await Module.page.rest(milliseconds, true); });
EM_ASYNC_JS(void, JsSleep, (int milliseconds), { await Module.page.rest(milliseconds, false); });
EM_JS(int, JsTakeReturn, (), { return Module.page.takeReturn() ? 1 : 0; });
// The page must read width * height * 4 bytes from this address: 320 x 200 pixels are 256000
// bytes.
EM_JS(void, JsShowFrame, (const uint8_t* rgba, int width, int height),
      { Module.page.showFrame(rgba, width, height); });
// UTF8ToString would turn a null pointer into an empty string, so null is passed on separately: no
// text differs from an empty text screen.
EM_JS(void, JsKeepShot, (const char* name, const char* text),
      { Module.page.keepShot(UTF8ToString(name), text ? UTF8ToString(text) : null); });
EM_JS(double, JsAudioTime, (), { return Module.page.audioTime(); });
EM_JS(int, JsAudioRate, (), { return Module.page.audioRate(); });
EM_JS(void, JsPlaySamples, (const float* samples, size_t count, double when),
      { Module.page.playSamples(samples, count, when); });
EM_JS(void, JsToneHandedOver, (double frequency, double sound, double total, double at),
      { Module.page.toneHandedOver(frequency, sound, total, at); });
// One stub serves both directions: 1 loads the stored folder, 0 saves it.
EM_ASYNC_JS(int, JsSyncStored, (int load),
            { return (await Module.page.syncStored(!!load)) ? 1 : 0; });
EM_JS(void, JsKeepFile, (const char* name), { Module.page.keepFile(UTF8ToString(name)); });
// Not awaited, unlike JsSyncStored, as a page that is going would never resume the caller.
EM_JS(void, JsStartSavingStored, (), { Module.page.startSavingStored(); });
EM_JS(void, JsKeptFilesTaken, (), { Module.page.keptFilesTaken(); });
// Taking the lock may have to wait for another tab, giving it back does not.
EM_ASYNC_JS(void, JsLockFolder, (), { await Module.page.lockFolder(); });
EM_JS(void, JsUnlockFolder, (), { Module.page.unlockFolder(); });
EM_JS(size_t, JsProgramFileSize, (), { return Module.page.programFileSize(); });
// The destination must have room for as many bytes as JsProgramFileSize reports.
EM_JS(void, JsCopyProgramFile, (uint8_t * destination),
      { Module.page.copyProgramFile(destination); });

}  // namespace

double PageSeconds() {
    return emscripten_get_now() / 1000.0;
}
double PageTimeOfDay() {
    return JsTimeOfDay();
}
void PageRest(int milliseconds) {
    JsRest(milliseconds);
}
void PageSleep(int milliseconds) {
    JsSleep(milliseconds);
}
bool PageTakeReturn() {
    return JsTakeReturn() != 0;
}
void PageShowFrame(const uint8_t* rgba, int width, int height) {
    JsShowFrame(rgba, width, height);
}
void PageKeepShot(const char* name, const char* text) {
    JsKeepShot(name, text);
}
double PageAudioTime() {
    return JsAudioTime();
}
int PageAudioRate() {
    return JsAudioRate();
}
void PagePlaySamples(const float* samples, size_t count, double when) {
    JsPlaySamples(samples, count, when);
}
void PageToneHandedOver(double frequency, double soundSeconds, double totalSeconds, double at) {
    JsToneHandedOver(frequency, soundSeconds, totalSeconds, at);
}
bool PageLoadStored() {
    return JsSyncStored(1) != 0;
}
bool PageSaveStored() {
    return JsSyncStored(0) != 0;
}
void PageKeepFile(const char* name) {
    JsKeepFile(name);
}
void PageStartSavingStored() {
    JsStartSavingStored();
}
void PageKeptFilesTaken() {
    JsKeptFilesTaken();
}
void PageLockFolder() {
    JsLockFolder();
}
void PageUnlockFolder() {
    JsUnlockFolder();
}
size_t PageProgramFileSize() {
    return JsProgramFileSize();
}
void PageCopyProgramFile(uint8_t* destination) {
    JsCopyProgramFile(destination);
}

}  // namespace platform::web
