// What the backend asks of the page it runs in (web/page.js): the clock, the
// canvas, the event loop, Web Audio, the stored folder and the program's file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::web {

double PageSeconds();    // the browser's monotonic clock
double PageTimeOfDay();  // local time, seconds after midnight

// Gives the browser its turn for up to `milliseconds`: pending events run,
// and a key or a click ends the rest at once.
void PageRest(int milliseconds);
// Sleeps `milliseconds` in the browser's event loop whatever arrives.
void PageSleep(int milliseconds);
// The page's visit to its tab began again (the tab was hidden): the stored
// folder may have changed meanwhile. Asking clears it.
bool PageTakeReturn();

// Shows width x height RGBA pixels on the canvas, which takes that size.
void PageShowFrame(const uint8_t* rgba, int width, int height);
// Keeps what the canvas shows under the shot's name; `text` is the text
// screen for a .txt shot, or null.
void PageKeepShot(const char* name, const char* text);

// The audio clock in seconds, or a negative value while the page may not yet
// sound (browsers let it only after a key or a click).
double PageAudioTime();
int PageAudioRate();
void PagePlaySamples(const float* samples, size_t count, double when);
// Every tone handed to the speaker, for the page's tone log.
void PageToneHandedOver(double frequency, double soundSeconds, double totalSeconds, double at);

// The stored folder from IndexedDB into memory, and back. False when the
// browser keeps no files (the page says so once).
bool PageLoadStored();
bool PageSaveStored();

// The page is going (reloaded, closed, left): nothing asynchronous completes
// from here on. A file written now is kept at once in the page's synchronous
// storage, and taken into the stored folder at the next visit
// (PageKeptFilesTaken forgets them); the stored copy is sent off to IndexedDB
// without waiting.
void PageKeepFile(const char* name);
void PageStartSavingStored();
void PageKeptFilesTaken();

// The lock the page's tabs take in turn to read, merge and write the stored
// folder (nested takes count; a holder stuck for long is passed by).
void PageLockFolder();
void PageUnlockFolder();

// The bytes of the program's .wasm file as the page fetched them.
size_t PageProgramFileSize();
void PageCopyProgramFile(uint8_t* destination);

}  // namespace platform::web
