#include "library/settings/startup_options.h"

#include <array>
#include <string>
#include <vector>

#include "library/files/file_services.h"
#include "library/files/text_routines.h"
#include "library/settings/high_score_lock.h"
#include "library/settings/settings.h"
#include "platform/files/files.h"
#include "platform/keyboard/keyboard.h"
#include "platform/numbers/numbers.h"
#include "platform/program/program.h"
#include "platform/recording/recording.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"

namespace library {

namespace {

// Ties the word used in the menu and the configuration file to the mode number handed to the
// programs.
struct GraphicsChoice {
    const char* word;
    int16_t modeCode;
};

// Menu line n is entry n - 1; the words are searched in this order.
constexpr std::array<GraphicsChoice, 3> GraphicsChoices{{{"CGA", 1}, {"EGA", 7}, {"VGA", 5}}};
// The index of a word is its sound code, and its menu line is one higher.
constexpr std::array<const char*, 3> SoundWords{"NONE", "SPEAKER", "SOUND BLASTER"};

// Every machine of today shows the 256-colour mode.
constexpr int16_t FallbackMode = 5;
// Lies outside the menu lines, so an empty answer without a default asks again.
constexpr int NoDefault = 0;

// Turns a mode code into its menu line, 7 into 2 for example, or NoDefault when the menu does not
// offer it.
int DefaultGraphicsLine(int16_t modeCode) {
    for (size_t i = 0; i < GraphicsChoices.size(); ++i)
        if (GraphicsChoices[i].modeCode == modeCode) return static_cast<int>(i) + 1;
    return NoDefault;
}

// Looks for the words anywhere in the line and takes the first match of each list: "VGA SPEAKER"
// gives mode 5 and sound code 1. A list without a match leaves the caller's value alone.
void ReadConfigurationLine(const std::string& line, int16_t& graphicsMode, int16_t& soundCode) {
    for (const GraphicsChoice& choice : GraphicsChoices) {
        if (ContainsText(line, choice.word)) {
            graphicsMode = choice.modeCode;
            break;
        }
    }
    for (size_t i = 0; i < SoundWords.size(); ++i) {
        if (ContainsText(line, SoundWords[i])) {
            soundCode = static_cast<int16_t>(i);
            break;
        }
    }
}

// Shows one numbered menu until an answer names one of its lines; an empty
// answer (read as 0) takes the default line when there is one.
int AskMenu(const std::string& heading, const std::vector<std::string>& words, int defaultLine) {
    const int lineCount = static_cast<int>(words.size());
    if (defaultLine < 1 || defaultLine > lineCount) defaultLine = NoDefault;
    int answer = 0;
    do {
        platform::ClearScreen();
        platform::PrintText(heading);
        platform::PrintText("");
        for (int line = 1; line <= lineCount; ++line) {
            std::string text = platform::NumberText(line) + " . " + words[line - 1];
            if (line == defaultLine) text += " (DEFAULT)";
            platform::PrintText(text);
        }
        platform::PrintText("");
        answer = platform::InputNumber("");
        // Without a default this leaves 0, and the loop shows the menu again.
        if (answer == 0) answer = defaultLine;
    } while (answer < 1 || answer > lineCount);
    return answer;
}

// An empty answer counts as N, and anything but Y or N repeats the question.
bool AskResetHighScores() {
    std::string answer;
    for (;;) {
        platform::ClearScreen();
        platform::PrintText("Reset High scores? Y/N");
        platform::PrintText("");
        answer = Capitals(platform::InputLine("(N) "));
        if (answer.empty() || answer == "N") return false;
        if (answer == "Y") return true;
    }
}

void WriteOrStop(const std::string& fileName, const std::vector<std::string>& lines) {
    std::string failure = platform::WriteTextFile(fileName, lines);
    if (!failure.empty()) platform::FatalFileError(failure, fileName);
}

// Four pairs of a name line and a score line, the layout the high-score loader expects; it trims
// the blank after the 0.
std::vector<std::string> ResetHighScoreLines() {
    std::vector<std::string> lines;
    for (int place = 1; place <= 4; ++place) {
        lines.push_back(std::string(18, static_cast<char>(254)));
        lines.push_back(platform::NumberText(0) + " ");
    }
    return lines;
}

// Under the folder's lock, as every save of the table: a game saving its entry
// meanwhile must not put the old table back. Ctrl-C ends the wait as it ends
// every wait at the menus.
void ResetHighScoreFile(const std::string& highScoreName) {
    platform::FileUpdateLock lock(highScoreName);
    if (lock.Busy()) {
        platform::PrintText(highScoreName + " is in use by another program: waiting.");
        while (!lock.WaitFor(1) && lock.Busy()) {
        }
    }
    if (!lock.Held()) platform::FatalFileError(NoLockMessage, highScoreName);
    WriteOrStop(highScoreName, ResetHighScoreLines());
}

}  // namespace

bool IsGraphicsMode(int16_t modeCode) {
    return DefaultGraphicsLine(modeCode) != NoDefault;
}

// The set-aside file is renamed only when no high-score file exists, so current scores are never
// replaced by it.
void BringBackHighScoreFile(const std::string& familyName) {
    const std::string highScoreName = familyName + ".HSC";
    const std::string asideName = familyName + ".OHS";
    if (IsWriteProtected() != 0 || FileExists(highScoreName) != 0 || FileExists(asideName) == 0)
        return;
    platform::RenameFile(asideName, highScoreName);
}

void ChooseStartupOptions(const std::string& familyName, int16_t& graphicsMode, int16_t& soundCode,
                          int16_t offerSoundBlaster, int16_t offerHighScoreReset) {
    BringBackHighScoreFile(familyName);
    const std::string commandLine = TrimBlanks(platform::CommandLine());
    const std::string configName = familyName + ".CFG";
    // What the file and the menus decide is kept for a replay, which then
    // plays the same whatever configuration its own folder holds.
    platform::KeptByRecording(configName);
    const bool haveFile = FileExists(configName) != 0;
    if (haveFile) {
        platform::TextFile file = platform::OpenTextFile(configName);
        ReadConfigurationLine(platform::ReadTextLine(file), graphicsMode, soundCode);
    }

    const bool askMenus = platform::KeptForReplay("menus", !haveFile || !commandLine.empty()) != 0;
    if (askMenus) {
        int graphicsDefault = 1;
        int soundDefault = 1;
        if (haveFile) {
            graphicsDefault = DefaultGraphicsLine(graphicsMode);
            soundDefault = soundCode + 1;
        }

        std::vector<std::string> graphicsWords;
        for (const GraphicsChoice& choice : GraphicsChoices) graphicsWords.push_back(choice.word);
        const int graphicsLine = AskMenu("Select graphics mode:", graphicsWords, graphicsDefault);

        const size_t soundLines = offerSoundBlaster != 0 ? 3 : 2;
        std::vector<std::string> soundWords(SoundWords.begin(), SoundWords.begin() + soundLines);
        const int soundLine = AskMenu("Select sound:", soundWords, soundDefault);

        graphicsMode = GraphicsChoices[graphicsLine - 1].modeCode;
        soundCode = static_cast<int16_t>(soundLine - 1);

        if (IsWriteProtected() == 0) {
            WriteOrStop(configName, {std::string(graphicsWords[graphicsLine - 1]) + " " +
                                     soundWords[soundLine - 1]});
            const std::string highScoreName = familyName + ".HSC";
            if (offerHighScoreReset != 0 && FileExists(highScoreName) != 0 && AskResetHighScores())
                ResetHighScoreFile(highScoreName);
        }
    }

    // Both programs start from a value that names no mode; a file that names
    // none must still leave them a mode they can switch to.
    if (!IsGraphicsMode(graphicsMode)) graphicsMode = FallbackMode;
    graphicsMode = platform::KeptForReplay("mode", graphicsMode);
    soundCode = platform::KeptForReplay("sound", soundCode);
}

}  // namespace library
