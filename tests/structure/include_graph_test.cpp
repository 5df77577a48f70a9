// The include-graph check on small trees: what makes a cycle, how includes
// are found, and the list of known cycles that may only shrink.
#include "tools/include_graph/include_graph.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using include_graph::Cycle;
using Modules = std::vector<std::string>;

// Files as (path, the names it includes in quotes).
using Tree = std::vector<std::pair<std::string, Modules>>;

// Every file starts with the same two lines, so each tree also carries an angle-bracket include
// that must not count as an edge. The quoted names follow in the order given.
void LayOut(const std::string& root, const Tree& tree) {
    for (const auto& [path, includes] : tree) {
        fs::create_directories(fs::path(root + "/" + path).parent_path());
        std::string text = "#pragma once\n#include <vector>\n";
        for (const std::string& name : includes) text += "#include \"" + name + "\"\n";
        testing_support::WriteText(root + "/" + path, text);
    }
}

// Drops the includes that tie each cycle, so a comparison looks at module names alone. Vector
// equality still makes the order count, both of the cycles and of the modules within one.
std::vector<Modules> ModulesOf(const std::vector<Cycle>& cycles) {
    std::vector<Modules> modules;
    for (const Cycle& c : cycles) modules.push_back(c.modules);
    return modules;
}

// The expected lists follow the names and not the tree: the case with two cycles lays out g before
// e, yet expects e/x, e/y first. Where there are two files n/b.h, m/a.cpp must reach the one
// beside it, m/n/b.h; taking the one at the root would report m/a with n/b instead.
TEST(IncludeGraph, FindsTheCyclesBetweenModules) {
    const struct {
        const char* name;
        Tree tree;
        std::vector<Modules> cycles;
    } cases[] = {
        {"one-way includes are no cycle",
         {{"m/a.cpp", {"m/a.h", "m/b.h"}},
          {"m/a.h", {}},
          {"m/b.cpp", {"m/b.h", "m/c.h"}},
          {"m/b.h", {}},
          {"m/c.h", {}}},
         {}},
        {"a source and its header are one module, so two sources that include each "
         "other's header tie their modules",
         {{"m/a.cpp", {"m/a.h", "m/b.h"}},
          {"m/a.h", {}},
          {"m/b.cpp", {"m/b.h", "m/a.h"}},
          {"m/b.h", {}}},
         {{"m/a", "m/b"}}},
        {"headers that include each other",
         {{"m/a.h", {"m/b.h"}}, {"m/b.h", {"m/a.h"}}},
         {{"m/a", "m/b"}}},
        {"a cycle of three and a separate one of two",
         {{"g/a.cpp", {"g/b.h"}},
          {"g/b.cpp", {"g/c.h"}},
          {"g/c.cpp", {"g/a.h"}},
          {"g/a.h", {}},
          {"g/b.h", {}},
          {"g/c.h", {}},
          {"e/x.cpp", {"e/y.h"}},
          {"e/y.cpp", {"e/x.h"}},
          {"e/x.h", {}},
          {"e/y.h", {}}},
         {{"e/x", "e/y"}, {"g/a", "g/b", "g/c"}}},
        {"a name is looked for beside the including file before the root",
         {{"m/a.cpp", {"n/b.h"}}, {"m/a.h", {}}, {"m/n/b.h", {"m/a.h"}}, {"n/b.h", {"m/a.h"}}},
         {{"m/a", "m/n/b"}}},
        {"a relative path up and across",
         {{"x/a.cpp", {"../y/b.h"}}, {"x/a.h", {}}, {"y/b.cpp", {"x/a.h"}}, {"y/b.h", {}}},
         {{"x/a", "y/b"}}},
        {"a name of no scanned file is no edge",
         {{"m/a.cpp", {"support/test_support.h", "m/a.h"}}, {"m/a.h", {}}},
         {}},
        {"a file outside the scanned folders is no edge",
         {{"m/a.cpp", {"other/z.h"}}, {"m/a.h", {}}, {"other/z.h", {"m/a.h"}}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing_support::TempDir root("include-graph");
        LayOut(root, c.tree);
        // One folder list serves all cases, so FindCycles must accept folders that a tree lacks,
        // such as n or g in the first case. The folder other is not in the list, so other/z.h
        // makes no edge although it includes m/a.h back.
        EXPECT_EQ(ModulesOf(include_graph::FindCycles(root, {"m", "n", "g", "e", "x", "y"})),
                  c.cycles);
    }
}

// m/b.h includes m/a.h in each case, so the line put into m/a.h alone decides between one cycle
// and none.
TEST(IncludeGraph, ReadsIncludeLinesAsThePreprocessorDoes) {
    const struct {
        const char* name;
        const char* line;
        bool edge;
    } cases[] = {
        {"plain", "#include \"m/b.h\"", true},
        {"blanks and tabs around the hash", "  #\t include \"m/b.h\"  // why", true},
        {"no blank before the name", "#include\"m/b.h\"", true},
        {"a line comment", "// #include \"m/b.h\"", false},
        {"angle brackets", "#include <m/b.h>", false},
        {"no closing quote", "#include \"m/b.h", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing_support::TempDir root("include-graph");
        LayOut(root, {{"m/a.h", {}}, {"m/b.h", {"m/a.h"}}});
        // Must come after LayOut, which writes an m/a.h of its own without the line under test.
        testing_support::WriteText(root + "/m/a.h", std::string("#pragma once\n") + c.line + "\n");
        EXPECT_EQ(include_graph::FindCycles(root, {"m"}).size(), c.edge ? 1u : 0u);
    }
}

// Of the five quoted includes, two tie the modules. m/a.cpp to m/a.h and m/b.cpp to m/b.h stay
// inside one module, and m/b.cpp to m/c.h leads to a module that includes nothing back.
TEST(IncludeGraph, ACycleNamesTheIncludesThatTieIt) {
    const testing_support::TempDir root("include-graph");
    LayOut(root, {{"m/a.cpp", {"m/a.h", "m/b.h"}},
                  {"m/a.h", {}},
                  {"m/b.cpp", {"m/b.h", "m/a.h", "m/c.h"}},
                  {"m/b.h", {}},
                  {"m/c.h", {}}});
    const auto cycles = include_graph::FindCycles(root, {"m"});
    // Stops the test on a wrong count, since cycles[0] is read below.
    ASSERT_EQ(cycles.size(), 1u);
    std::vector<std::pair<std::string, std::string>> includes;
    for (const auto& i : cycles[0].includes) includes.emplace_back(i.from, i.to);
    EXPECT_EQ(includes, (std::vector<std::pair<std::string, std::string>>{{"m/a.cpp", "m/b.h"},
                                                                          {"m/b.cpp", "m/a.h"}}));
}

TEST(IncludeGraph, KnownCyclesPassOnlyWhileTheyAreThere) {
    // The includes are left empty: the verdict must follow from the module names alone.
    const Cycle ab{{"m/a", "m/b"}, {}}, cd{{"m/c", "m/d"}, {}};
    const struct {
        const char* name;
        std::vector<Cycle> found;
        const char* knownFile;
        bool passes;
        // unknown counts cycles found but not listed, gone those listed but no longer found;
        // either one above zero makes the verdict fail. A cycle is matched whole, so a, b, c found
        // against a listed a, b counts once in each.
        size_t unknown, gone;
    } cases[] = {
        {"nothing found, nothing listed", {}, "", true, 0, 0},
        {"found and listed, in any order, with comments",
         {ab},
         "# knots\nm/b m/a  # one\n",
         true,
         0,
         0},
        {"found, not listed", {ab, cd}, "m/a m/b\n", false, 1, 0},
        {"listed, no longer found", {}, "m/a m/b\n", false, 0, 1},
        {"a listed cycle that grew is a new one",
         {Cycle{{"m/a", "m/b", "m/c"}, {}}},
         "m/a m/b\n",
         false,
         1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing_support::TempDir dir("include-graph");
        testing_support::WriteText(dir + "/known.txt", c.knownFile);
        const auto verdict =
            include_graph::Compare(c.found, include_graph::ReadKnownCycles(dir + "/known.txt"));
        EXPECT_EQ(verdict.Passes(), c.passes);
        EXPECT_EQ(verdict.unknown.size(), c.unknown);
        EXPECT_EQ(verdict.gone.size(), c.gone);
    }
    // A missing file is an error, whereas an empty one, as in the first case, is a list of no
    // cycles.
    EXPECT_THROW(include_graph::ReadKnownCycles("/nonexistent/known.txt"), std::runtime_error);
}

}  // namespace
