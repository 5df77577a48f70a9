/*
 * Undo and redo work on lists of changed cells, not on whole grids. A caller keeps a copy of the
 * grid, edits the grid and passes the copy to RecordChange, which stores the differences as one
 * step; UndoChange and RedoChange move the newest step from one stack to the other through Replay.
 * The grid last marked as the file's decides RackChanged after a replay.
 */
#include "editor/rules/edit_history.h"

#include <cstddef>
#include <utility>

namespace editor {

namespace {

GridChange ChangeBetween(const RackGridCells& before, const RackGridCells& after) {
    GridChange change;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            change.push_back({static_cast<uint16_t>(i), before[i], after[i]});
    return change;
}

void MarkAgainstFile() {
    EditorState().RackChanged = GridDiffersFromFile() ? 1 : 0;
}

// Moves the last step of `from` onto `to`, putting its cells as `forward`
// says (the after blocks for a redo, the before blocks for an undo).
bool Replay(std::vector<GridChange>& from, std::vector<GridChange>& to, bool forward) {
    if (from.empty()) return false;
    GridChange change = std::move(from.back());
    from.pop_back();
    RackGridCells& grid = EditorState().RackGrid;
    // A cell that went from 5 to 9 is put to 5 on undo and to 9 on redo.
    for (const CellChange& c : change) grid[c.cell] = forward ? c.after : c.before;
    to.push_back(std::move(change));
    MarkAgainstFile();
    return true;
}

}  // namespace

void GridIsTheFile() {
    EditorState().History.fileGrid = EditorState().RackGrid;
}

void GridLoaded(const RackGridCells& before, bool reload) {
    EditorStateRecord& s = EditorState();
    EditHistoryRecord& h = s.History;
    h.undo.clear();
    h.redo.clear();
    ++h.started;
    h.fileGrid = s.RackGrid;
    if (!reload) return;
    // fileGrid already holds the new contents, so undoing this step sets RackChanged to 1.
    GridChange change = ChangeBetween(before, s.RackGrid);
    if (!change.empty()) h.undo.push_back(std::move(change));
}

void RecordChange(const RackGridCells& before) {
    EditHistoryRecord& h = EditorState().History;
    GridChange change = ChangeBetween(before, EditorState().RackGrid);
    // An edit that changed nothing leaves the redo stack usable.
    if (change.empty()) return;
    h.undo.push_back(std::move(change));
    h.redo.clear();
}

bool UndoChange() {
    EditHistoryRecord& h = EditorState().History;
    return Replay(h.undo, h.redo, false);
}

bool RedoChange() {
    EditHistoryRecord& h = EditorState().History;
    return Replay(h.redo, h.undo, true);
}

bool GridDiffersFromFile() {
    const EditorStateRecord& s = EditorState();
    return s.RackGrid != s.History.fileGrid;
}

}  // namespace editor
