/*
 * Works out the theme check's mark, counts and tooltip for each node of the group tree. File nodes
 * first collect their own problems from the report. A backward pass then adds each node into its
 * parent. Finally, nodes with children get a summary tip instead of a list of problems.
 */
#include "editor/TreeCheckMarks.h"

#include <algorithm>

#include "editor/EditorTexts.h"

namespace ssf {

namespace {

// Ranks marks for Heavier: error above warning above absent above sound.
int Weight(TreeMark m) {
  switch (m) {
    case TreeMark::kError: return 3;
    case TreeMark::kWarning: return 2;
    case TreeMark::kAbsent: return 1;
    case TreeMark::kSound: break;
  }
  return 0;
}

// On equal weight the first argument is kept.
TreeMark Heavier(TreeMark a, TreeMark b) { return Weight(a) >= Weight(b) ? a : b; }

std::string GroupTip(const TreeNodeMark& m) { return GroupMarksHint(m.errors, m.warnings, m.absent); }

}  // namespace

std::vector<TreeNodeMark> TreeCheckMarks(const GroupTree& tree, const ThemeCheckReport& report) {
  std::vector<TreeNodeMark> marks(static_cast<size_t>(tree.Size()));
  for (int i = 0; i < tree.Size(); ++i) {
    if (!tree.IsFileNode(i)) continue;
    TreeNodeMark& m = marks[static_cast<size_t>(i)];
    for (const CheckProblem* p : report.ForFile(tree.FileIndexOf(i))) {
      if (p->kind == CheckKind::kAbsent) {
        // Set, not counted: a file is absent once, however many absent problems it has.
        m.absent = 1;
        m.mark = Heavier(m.mark, TreeMark::kAbsent);
      } else if (p->severity == CheckSeverity::kError) {
        ++m.errors;
        m.mark = Heavier(m.mark, TreeMark::kError);
      } else {
        ++m.warnings;
        m.mark = Heavier(m.mark, TreeMark::kWarning);
      }
      // Problem texts are joined one per line, with no leading newline.
      m.tip += (m.tip.empty() ? "" : "\n") + p->text;
    }
  }
  // Children follow their parent in flat order: walking backwards sums each group after
  // everything inside it.
  for (int i = tree.Size() - 1; i >= 0; --i) {
    // This relies on a parent's flat index being below its children's. Example: file 5 under group
    // 2 under group 0. At i=5 its counts go into 2, and at i=2 the total of 2, now including 5,
    // goes into 0.
    const int parent = tree.Node(i).parent;
    if (parent < 0) continue;
    const TreeNodeMark& child = marks[static_cast<size_t>(i)];
    TreeNodeMark& group = marks[static_cast<size_t>(parent)];
    group.errors += child.errors;
    group.warnings += child.warnings;
    group.absent += child.absent;
    group.mark = Heavier(group.mark, child.mark);
  }
  for (int i = 0; i < tree.Size(); ++i) {
    // Only nodes with children get the summary tip, which replaces any per-file text.
    if (tree.HasChildren(i)) marks[static_cast<size_t>(i)].tip = GroupTip(marks[static_cast<size_t>(i)]);
  }
  return marks;
}

}  // namespace ssf
