// Fitting in the window: an import of another size is refused unless fitting is on, and
// then the user is asked through the editor's question (the fitting itself is tested in
// theme/ThemeFileConversionTest).
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "PictureSupport.h"
#include "editor/FitPicturesOption.h"
#include "editor/ThemeFileImport.h"
#include "pictures/Png.h"
#include "pictures/RawImage.h"

namespace ssf {
namespace {

using test::kImportRaw;

const Image kBig = test::Gradient(20, 9);

TEST(FitImport, TheUserIsAskedThroughTheEditorAndMayCancel) {
  test::ImportEditor fx;
  Editor& ed = *fx.ed;
  const auto big = fx.dir.Put("big.png", EncodePng(kBig));
  // Off by default: refused as before, nobody asked.
  EXPECT_FALSE(ImportThemeFile(ed, kImportRaw, big));
  EXPECT_EQ(fx.ui.OnlyMessage().text, PictureSizeMessage(20, 9, 8, 6));
  fx.ui.messages.clear();

  std::vector<std::string> asked;
  std::optional<FitChoice> answer;
  ed.fit.ask = [&](const FitQuestion& q) {
    asked.push_back(q.file);
    return answer;
  };
  // Cancel: nothing stored, nothing said.
  EXPECT_FALSE(ImportThemeFile(ed, kImportRaw, big));
  EXPECT_EQ(asked, (std::vector<std::string>{"big.png"}));
  EXPECT_TRUE(fx.ui.messages.empty());
  EXPECT_TRUE(fx.Slot(kImportRaw).empty());
  EXPECT_FALSE(ed.state.ThemeModified);

  answer = FitChoice{FitMode::kStretch, false};
  fx.Select(kImportRaw);
  EXPECT_TRUE(ImportThemeFile(ed, kImportRaw, big));
  const Bytes stored = ImageToRaw(FitPicture(kBig, 8, 6, FitMode::kStretch));
  EXPECT_EQ(fx.Slot(kImportRaw), stored);
  EXPECT_TRUE(ed.state.ThemeModified);
  EXPECT_EQ(ed.view.IMG.image, RawToImage(stored, 8, 6));  // shown as stored

  // Fitting without a question, as the command line asks for it, goes the same way.
  ed.fit = FitPolicy{FitChoice{FitMode::kCrop, false}, {}};
  EXPECT_TRUE(ImportThemeFile(ed, kImportRaw, big));
  EXPECT_EQ(fx.Slot(kImportRaw), ImageToRaw(FitPicture(kBig, 8, 6, FitMode::kCrop)));
  EXPECT_EQ(asked.size(), 2u);  // not asked a third time
}

TEST(FitSetting, KeptInSettingsOffByDefault) {
  test::EditorFixture fx;
  EXPECT_FALSE(FitPicturesOn(fx.settings));
  SetFitPicturesOn(fx.settings, true);
  EXPECT_TRUE(FitPicturesOn(IniDocument::Load(fx.dir / "settings.ini")));
  SetFitPicturesOn(fx.settings, false);
  EXPECT_FALSE(FitPicturesOn(IniDocument::Load(fx.dir / "settings.ini")));
}

}  // namespace
}  // namespace ssf
