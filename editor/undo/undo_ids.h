#pragma once
// The ids of undo commands that merge with the next one of their kind (QUndoCommand::id).

namespace murel::editor {

constexpr int kNudgeMoveCommand = 1;    // arrow keys moving a field
constexpr int kNudgeResizeCommand = 2;  // Ctrl+arrow keys changing a field's width
constexpr int kSnapCommand = 3;         // objects snapped to the grid by the pointer

}  // namespace murel::editor
