#include "platform/keyboard/key_names.h"

#include <cctype>
#include <string_view>

#include "platform/keyboard/key_table.h"
#include "platform/numbers/numbers.h"
#include "platform/text/font.h"

namespace platform {

namespace {

// The key's text compared in place, without building it (traces name the
// key of every tick).
bool IsKeyText(const std::string& key, const PcKeyEntry& k) {
    return k.extended ? key.size() == 2 && key[0] == '\0' && key[1] == k.code
                      : key.size() == 1 && key[0] == k.code;
}

// Length of the UTF-8 sequence that starts with this byte (1 for stray bytes).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string KeyFromName(std::string_view name) {
    for (const PcKeyEntry& k : PcKeys()) {
        const std::string_view keyName = k.name;
        // The first letters looked at first (with their case bit set, which
        // never parts two that fold alike), so most names are passed by at once.
        if (keyName.size() == name.size() && (keyName[0] | 0x20) == (name[0] | 0x20) &&
            SameIgnoringCase(name, keyName))
            return PcKeyText(k.key);
    }
    if (name.size() == 6 && SameIgnoringCase(name.substr(0, 5), "Ctrl+"))
        if (std::string control = ControlLetterText(name[5]); !control.empty()) return control;
    std::string keys = KeysFromText(name);
    return keys.size() == 1 ? keys : "";
}

std::string KeyName(const std::string& key) {
    if (key.empty()) return "-";
    for (const PcKeyEntry& k : PcKeys())
        if (IsKeyText(key, k)) return k.name;
    if (key.size() == 1) {
        unsigned char c = static_cast<unsigned char>(key[0]);
        if (c >= 1 && c <= 26) return std::string("Ctrl+") + static_cast<char>('A' + c - 1);
        if (c > 32 && c < 127) return key;
        return CharacterUtf8(c);
    }
    return "-";
}

std::string KeysFromText(std::string_view text) {
    std::string keys;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t n = SequenceLength(lead);
        if (n == 1) {
            keys += static_cast<char>(lead);
            ++i;
            continue;
        }
        if (int code = CodePageCode(text.substr(i, n)); code != 0) keys += static_cast<char>(code);
        i += n;
    }
    return keys;
}

}  // namespace platform
