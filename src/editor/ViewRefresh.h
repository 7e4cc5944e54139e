#pragma once
// What the window shows beyond what the handlers write as they go: worked out from the
// editor's state once before each render, so the window draws only from ViewState.
#include <string>
#include <vector>

#include "editor/Editor.h"

namespace ssf {

// Fills the window title (after `caption`), the items that follow the open theme, the tree,
// the welcome panel, the selected colour table, the theme check (view.Check), the page
// "Обзор" (view.Overview) and the phone screens (view.Screens). Files slow to check go to
// `deferred` when given, else they are checked here.
void RefreshView(Editor& ed, const std::string& caption, std::vector<DeferredCheck>* deferred = nullptr);

}  // namespace ssf
