#pragma once
// Undo command: objects snapped to the grid as the pointer passes over them. Snaps that
// follow one another merge into one step, "Snap to Grid", until anything else changes the
// project; undo puts every object back where it stood before its first snap.
#include <QUndoCommand>
#include <cstdint>
#include <vector>

#include "editor/surface/surface_rules.h"

namespace murel::editor {

class EditorDocument;

class SnapCommand : public QUndoCommand {
 public:
  // Snaps an object from its position now to `to`. Commands of different runs never
  // merge: the caller starts a new run whenever the project changed otherwise.
  SnapCommand(EditorDocument &document, int32_t id, Point to, uint64_t run,
              QUndoCommand *parent = nullptr);

  int id() const override;
  bool mergeWith(const QUndoCommand *other) override;
  void redo() override;
  void undo() override;

 private:
  struct Snap {
    int32_t id = 0;
    Point from;
    Point to;
  };
  EditorDocument &document_;
  std::vector<Snap> snaps_;  // in the order they happened
  uint64_t run_;
};

}  // namespace murel::editor
