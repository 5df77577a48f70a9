// The small text routines both programs use: trimming, searching, splitting
// at a separator and replacing. Texts are byte strings; comparisons are exact.
#pragma once

#include <cstdint>
#include <string>

std::string TrimBlanks(const std::string& text);
int16_t ContainsText(const std::string& text, const std::string& part);
std::string TextBeforeFirst(const std::string& text, const std::string& separator);
std::string TextAfterLast(const std::string& text, const std::string& separator);
void ReplaceAll(std::string& text, const std::string& find, const std::string& replacement);
