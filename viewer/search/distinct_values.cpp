// The drop-down items of a column. A value is offered unless it is contained, upper-cased,
// in an item accepted before it. The accepted items are kept in a generalized suffix
// automaton, which recognises exactly the substrings of the texts added to it, so each
// test and each addition costs time in proportion to the value's length. The items are
// views into the line list; nothing is copied per value.
#include <algorithm>
#include <array>
#include <string>
#include <thread>
#include <vector>

#include "viewer/search/danish_order.h"
#include "viewer/search/search_engine.h"
#include "formats/text.h"

namespace murel::viewer {

namespace {

class SubstringAutomaton {
 public:
  SubstringAutomaton() {
    states_.push_back({0, -1, -1});
    root_.fill(-1);
  }

  // Whether the upper-cased text is a substring of an added text.
  bool Contains(std::string_view text) const {
    int32_t s = 0;
    for (char c : text) {
      s = Next(s, static_cast<unsigned char>(UpperAscii(c)));
      if (s < 0) return false;
    }
    return true;
  }

  // Adds the upper-cased text.
  void Add(std::string_view text) {
    int32_t last = 0;
    for (char ch : text) last = Extend(last, static_cast<unsigned char>(UpperAscii(ch)));
  }

  size_t Bytes() const {
    return states_.capacity() * sizeof(State) + edges_.capacity() * sizeof(Edge) +
           edgeBytes_.capacity() + tables_.capacity() * sizeof(int32_t);
  }

 private:
  struct State {
    int32_t length;
    int32_t link;
    // -1: no edges; 0 or more: the first edge of its list; -2 - t: table t holds its edges
    // (the root keeps its own table)
    int32_t firstEdge;
  };
  // An edge's byte is kept apart, so an edge takes 9 bytes instead of 12.
  struct Edge {
    int32_t target;
    int32_t next;
  };
  // A state with many edges gets a table of 256 targets once its list reaches this
  // length, while the tables take at most kMaxTables * 1 KB (64 MB): the states near the root
  // are passed by nearly every value and a long list there costs most of the time.
  static constexpr int kTableAt = 6;
  static constexpr size_t kMaxTables = 65536;

  static bool IsTable(int32_t firstEdge) { return firstEdge <= -2; }
  int32_t *Table(int32_t firstEdge) { return &tables_[size_t(-2 - firstEdge) * 256]; }
  const int32_t *Table(int32_t firstEdge) const { return &tables_[size_t(-2 - firstEdge) * 256]; }

  int32_t Next(int32_t s, unsigned char c) const {
    if (s == 0) return root_[c];
    const int32_t first = states_[size_t(s)].firstEdge;
    if (IsTable(first)) return Table(first)[c];
    for (int32_t e = first; e >= 0; e = edges_[size_t(e)].next)
      if (edgeBytes_[size_t(e)] == c) return edges_[size_t(e)].target;
    return -1;
  }

  void AddEdge(int32_t s, unsigned char c, int32_t target) {
    edges_.push_back({target, states_[size_t(s)].firstEdge});
    edgeBytes_.push_back(c);
    states_[size_t(s)].firstEdge = int32_t(edges_.size() - 1);
  }

  // A new table for state s, filled from its edge list (whose edges are then unused).
  void MakeTable(int32_t s) {
    const size_t t = tables_.size() / 256;
    tables_.resize(tables_.size() + 256, -1);
    int32_t *table = &tables_[t * 256];
    for (int32_t e = states_[size_t(s)].firstEdge; e >= 0; e = edges_[size_t(e)].next)
      table[edgeBytes_[size_t(e)]] = edges_[size_t(e)].target;
    states_[size_t(s)].firstEdge = -2 - int32_t(t);
  }

  void Set(int32_t s, unsigned char c, int32_t target) {
    if (s == 0) {
      root_[c] = target;
      return;
    }
    const int32_t first = states_[size_t(s)].firstEdge;
    if (IsTable(first)) {
      Table(first)[c] = target;
      return;
    }
    int edges = 0;
    for (int32_t e = first; e >= 0; e = edges_[size_t(e)].next, ++edges) {
      if (edgeBytes_[size_t(e)] == c) {
        edges_[size_t(e)].target = target;
        return;
      }
    }
    AddEdge(s, c, target);
    if (edges + 1 >= kTableAt && tables_.size() / 256 < kMaxTables) MakeTable(s);
  }

  int32_t Clone(int32_t q, int32_t length) {
    const int32_t clone = int32_t(states_.size());
    states_.push_back({length, states_[size_t(q)].link, -1});
    const int32_t first = states_[size_t(q)].firstEdge;
    if (IsTable(first)) {
      if (tables_.size() / 256 < kMaxTables) {
        const size_t t = tables_.size() / 256;
        tables_.resize(tables_.size() + 256);
        std::copy_n(Table(first), 256, &tables_[t * 256]);
        states_[size_t(clone)].firstEdge = -2 - int32_t(t);
      } else {
        for (int c = 0; c < 256; ++c)
          if (const int32_t target = Table(first)[c]; target >= 0) AddEdge(clone, (unsigned char)c, target);
      }
      return clone;
    }
    for (int32_t e = first; e >= 0; e = edges_[size_t(e)].next)
      AddEdge(clone, edgeBytes_[size_t(e)], edges_[size_t(e)].target);
    return clone;
  }

  // Redirects the c-edges into q along the suffix links from p to the clone.
  void Redirect(int32_t p, unsigned char c, int32_t q, int32_t clone) {
    while (p >= 0 && Next(p, c) == q) {
      Set(p, c, clone);
      p = states_[size_t(p)].link;
    }
  }

  int32_t Extend(int32_t last, unsigned char c) {
    const int32_t length = states_[size_t(last)].length + 1;
    if (const int32_t q = Next(last, c); q >= 0) {
      // The extended text is already known (it is part of an earlier text).
      if (states_[size_t(q)].length == length) return q;
      const int32_t clone = Clone(q, length);
      states_[size_t(q)].link = clone;
      Redirect(last, c, q, clone);
      return clone;
    }
    const int32_t cur = int32_t(states_.size());
    states_.push_back({length, 0, -1});
    int32_t p = last;
    while (p >= 0 && Next(p, c) < 0) {
      Set(p, c, cur);
      p = states_[size_t(p)].link;
    }
    if (p < 0) return cur;
    const int32_t q = Next(p, c);
    if (states_[size_t(p)].length + 1 == states_[size_t(q)].length) {
      states_[size_t(cur)].link = q;
      return cur;
    }
    const int32_t clone = Clone(q, states_[size_t(p)].length + 1);
    states_[size_t(q)].link = clone;
    states_[size_t(cur)].link = clone;
    Redirect(p, c, q, clone);
    return cur;
  }

  std::vector<State> states_;
  std::vector<Edge> edges_;
  std::vector<unsigned char> edgeBytes_;
  std::vector<int32_t> tables_;
  std::array<int32_t, 256> root_{};
};

}  // namespace

DistinctList SearchEngine::DistinctItems(int32_t fieldIndex, size_t memoryBound,
                                         const std::atomic<bool> *cancel) const {
  DistinctList list;
  list.items.emplace_back();
  SubstringAutomaton accepted;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (cancel && i % 4096 == 0 && cancel->load(std::memory_order_relaxed)) {
      list.complete = false;
      break;
    }
    const std::string_view value = ExtractField(lines_[i], fieldIndex, separator_);
    // A value seen before is contained now: it was accepted, or it lies in an earlier item.
    if (value.empty() || accepted.Contains(value)) continue;
    if (accepted.Bytes() > memoryBound) {
      list.complete = false;
      break;
    }
    accepted.Add(value);
    list.items.push_back(value);
  }
  // Offered in Danish alphabetical order, every letter without regard to case. A long
  // list is sorted in two halves at once, then merged.
  const auto before = [](std::string_view a, std::string_view b) { return CompareDanish(a, b) < 0; };
  const auto first = list.items.begin() + 1, last = list.items.end();
  if (last - first < 65536) {
    std::sort(first, last, before);
  } else {
    const auto middle = first + (last - first) / 2;
    std::thread half([&] { std::sort(first, middle, before); });
    std::sort(middle, last, before);
    half.join();
    std::inplace_merge(first, middle, last, before);
  }
  return list;
}

std::vector<std::string> SearchEngine::DistinctValues(int32_t fieldIndex) const {
  const DistinctList list = DistinctItems(fieldIndex);
  return {list.items.begin(), list.items.end()};
}

}  // namespace murel::viewer
