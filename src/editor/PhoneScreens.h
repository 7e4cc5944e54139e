#pragma once
// The page "Экран телефона" as values: the screens of the model's layout drawn from the open
// theme at their own size, with their names, and the note above them. The shell scales and
// frames them.
#include <cstdint>
#include <string>
#include <vector>

#include "theme/ScreenRender.h"

namespace ssf {

struct Editor;

// PCtrl's page of the phone screens.
inline constexpr int kPhoneScreensPage = 3;

struct PhoneScreen {
  RenderedScreen picture;
  std::string caption;  // the screen's name, and how many layers were left out
  std::string tooltip;  // the layers left out and why, one a line
};

struct PhoneScreensView {
  // The layouts were read and the screens drawn. When false, only `note` is said: no
  // theme is open, or the layout file could not be read.
  bool drawn = false;
  std::string note;  // how to add a layout, or the layout's errors; empty for none
  std::vector<PhoneScreen> screens;
  // Raised each time the screens are drawn anew or given up, so the page knows to redraw.
  uint64_t revision = 0;
};

// Draws the screens while their page is the one shown (drawing every screen after each
// edit elsewhere would cost for nothing); otherwise leaves the page empty.
void RefreshPhoneScreens(Editor& ed, bool open);

}  // namespace ssf
