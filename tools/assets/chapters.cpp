/*
 * Reads the campaign's chapters from text and checks them against the racks. ReadChapters goes
 * line by line: an unindented line opens a chapter, and indented lines add to the one opened last.
 * It checks each chapter alone; CheckChapters then tests that together they cover the racks
 * without gap or overlap, and it uses ChapterOf to find which racks may go without ideas.
 */
#include "tools/assets/chapters.h"

#include "tools/assets/source_text.h"

namespace assets {

namespace {

// "LOW-HIGH", both 0..100.
bool ParseRange(const std::string& text, int& low, int& high) {
    // Equal ends are allowed, so "7-7" is a range of one. Chapter heads are read through this too,
    // which makes 100 the highest rack number they can name.
    const size_t dash = text.find('-');
    return dash != std::string::npos && ParseInt(text.substr(0, dash), low) &&
           ParseInt(text.substr(dash + 1), high) && low >= 0 && low <= high && high <= 100;
}

// A line such as "band share 60-85 tolerance 20-70" splits into five words, and the third and
// fifth fill the two bands. A second band line in a chapter replaces the first.
void ParseBand(const std::string& path, const SourceLine& line,
               const std::vector<std::string>& words, Chapter& chapter) {
    if (words.size() != 5 || words[1] != "share" || words[3] != "tolerance" ||
        !ParseRange(words[2], chapter.share.low, chapter.share.high) ||
        !ParseRange(words[4], chapter.tolerance.low, chapter.tolerance.high))
        Fail(path, line.number,
             "expected \"band share LOW-HIGH tolerance LOW-HIGH\" in percent, 0 to 100");
}

}  // namespace

std::vector<Chapter> ReadChapters(const std::string& path) {
    SourceFile file = ReadSourceFile(path);
    std::vector<Chapter> chapters;
    // Starts true because no chapter is open yet: the first header and an empty file must both
    // pass the tests that call chapters.back().
    bool haveBand = true;
    for (const SourceLine& line : file.lines) {
        if (IsBlankOrComment(line.text)) continue;
        std::vector<std::string> words = SplitWords(line.text);
        const bool indented = line.text[0] == ' ' || line.text[0] == '\t';
        if (!indented) {
            if (!haveBand) Fail(path, chapters.back().line, "the chapter has no band");
            const size_t colon = line.text.find(':');
            Chapter chapter;
            chapter.line = line.number;
            std::vector<std::string> head = SplitWords(line.text.substr(0, colon));
            if (colon == std::string::npos || head.size() != 2 || head[0] != "chapter" ||
                !ParseRange(head[1], chapter.first, chapter.last) || chapter.first < 1)
                Fail(path, line.number, "expected \"chapter FIRST-LAST: Title\"");
            chapter.title = line.text.substr(colon + 1);
            // When only blanks follow the colon, the search gives npos and erase clears the whole
            // string, so the next test catches it.
            chapter.title.erase(0, chapter.title.find_first_not_of(" \t"));
            if (chapter.title.empty()) Fail(path, line.number, "the chapter needs a title");
            chapters.push_back(chapter);
            haveBand = false;
            continue;
        }
        if (chapters.empty()) Fail(path, line.number, "an indented line outside a chapter");
        // Fetched anew for each line, since push_back may move the chapters in memory.
        Chapter& chapter = chapters.back();
        if (words[0] == "about") {
            std::string rest = line.text.substr(line.text.find("about") + 5);
            rest.erase(0, rest.find_first_not_of(" \t"));
            // Several "about" lines form one text, joined by a space.
            if (!chapter.about.empty()) chapter.about += ' ';
            chapter.about += rest;
        } else if (words[0] == "draft" && words.size() == 1) {
            chapter.draft = true;
        } else if (words[0] == "band") {
            ParseBand(path, line, words, chapter);
            haveBand = true;
        } else {
            Fail(path, line.number, "expected \"about\", \"band\" or \"draft\"");
        }
    }
    // The last chapter has no following header to trigger this test, so it is repeated here.
    // Drafts need a band line too.
    if (!haveBand) Fail(path, chapters.back().line, "the chapter has no band");
    return chapters;
}

void CheckChapters(const std::vector<Chapter>& chapters, const std::vector<Rack>& racks,
                   const std::string& path) {
    // The rack the next chapter must begin with. After "1-10" it is 11, so a chapter starting at
    // 12 leaves a gap and one starting at 10 overlaps; both fail.
    int next = 1;
    for (const Chapter& chapter : chapters) {
        if (chapter.first != next)
            Fail(path, chapter.line,
                 "the chapter should begin with rack " + std::to_string(next) + ", not " +
                     std::to_string(chapter.first));
        next = chapter.last + 1;
    }
    const int count = static_cast<int>(racks.size());
    if (next != count + 1)
        Fail(path, 0,
             "the chapters hold racks 1 to " + std::to_string(next - 1) + ", the campaign has " +
                 std::to_string(count));
    for (const Rack& rack : racks)
        if (rack.ideas.empty() && !ChapterOf(chapters, rack.number)->draft)
            Fail(rack.path, 0, "the rack names no idea (\"idea ground N: what it is\")");
}

const Chapter* ChapterOf(const std::vector<Chapter>& chapters, int rack) {
    for (const Chapter& chapter : chapters)
        if (rack >= chapter.first && rack <= chapter.last) return &chapter;
    return nullptr;
}

bool AnyDraft(const std::vector<Chapter>& chapters) {
    for (const Chapter& chapter : chapters)
        if (chapter.draft) return true;
    return false;
}

}  // namespace assets
