// The small text routines both programs use: trimming, searching, splitting
// at a separator and replacing. Texts are byte strings; comparisons are exact.
#pragma once

#include <cstdint>
#include <string>

namespace library {

std::string TrimBlanks(const std::string& text);
int16_t ContainsText(const std::string& text, const std::string& part);
std::string TextBeforeFirst(const std::string& text, const std::string& separator);
std::string TextAfterLast(const std::string& text, const std::string& separator);
void ReplaceAll(std::string& text, const std::string& find, const std::string& replacement);

// The text with a to z turned into A to Z; every other character stays.
std::string Capitals(std::string text);
// The number a text begins with (blanks before it skipped): sign, digits,
// decimal point and fraction, as the platform's numeric conversion reads it;
// 0 when the text does not begin with a number.
double LeadingNumber(const std::string& text);

}  // namespace library
