// Every key the keyboard can hand the programs is written into a recording
// as a script line that presses that same key again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard/key_names.h"
#include "platform/keyboard/key_table.h"
#include "platform/recording/recorder.h"

namespace platform {
namespace {

// The key a `key` or `type` line presses, "" for any other line.
std::string KeyOfLine(const std::string& line) {
    if (line.rfind("key ", 0) == 0) return KeyFromName(line.substr(4));
    if (line.rfind("type ", 0) == 0) return KeysFromText(line.substr(5));
    return "";
}

TEST(RecordedKeys, EveryKeyComesBackFromItsLine) {
    std::vector<std::string> keys;
    for (int c = 1; c < 256; ++c) keys.emplace_back(1, static_cast<char>(c));
    for (const PcKeyEntry& k : PcKeys()) keys.push_back(PcKeyText(k.key));
    for (const std::string& key : keys) {
        const std::string line = RecordedKeyLine(key);
        // Control characters that no script line can press, nor a window's
        // keyboard hand over: a recording notes them in a comment.
        const int code = static_cast<unsigned char>(key.back());
        if (key.size() == 1 && ((code >= 28 && code <= 31) || code == 127)) {
            EXPECT_EQ(line, "") << code;
            continue;
        }
        EXPECT_EQ(KeyOfLine(line), key) << "line \"" << line << "\" for key " << code;
    }
    // A comment could not press it; a typed line does.
    EXPECT_EQ(RecordedKeyLine("#"), "type #");
    EXPECT_EQ(RecordedKeyLine(" "), "key Space");
}

}  // namespace
}  // namespace platform
