// ssftool port: a theme carried to another model, written only when every target file is
// filled, from its pair or from a --fill file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "PortTestSupport.h"
#include "TestSupport.h"
#include "base/FileIO.h"
#include "pictures/Bmp.h"
#include "theme/ThemeContainer.h"
#include "theme/ThemePort.h"

namespace ssf {
namespace {

namespace fs = std::filesystem;
using test::RunCli;

using test::Lines;

// Holds a temporary folder for sample themes, fill files and outputs; Port runs the port command
// against the sample maps folder.
struct CliPortTest : ::testing::Test {
  test::TempDir dir;

  // Serializes the sample theme of a model, every slot filled, to MODEL.ssf in the folder.
  fs::path WriteSample(const std::string& model) {
    const fs::path path = dir / (model + ".ssf");
    test::WriteFile(path, SerializeTheme(test::SampleTheme(model).theme));
    return path;
  }

  // A file of the entry's own kind and size that "Загрузить" takes as it is.
  std::string FillFile(const TTHemeFiles& e, int k) {
    // The extension follows the map's type string; any type not listed gets .tab.
    const char* ext = e.f_type == "JPG" ? ".jpg" : e.f_type == "RAW" ? ".raw" : e.f_type == "IFG" ? ".ifg"
                      : e.f_type == "ANI2" ? ".ani2" : ".tab";
    const bool picture = IsPictureKind(KindOf(e.f_type));
    const fs::path path = dir / ("fill" + std::to_string(k) + ext);
    // A solid picture with full alpha, coloured unlike the sample's pictures, or the patterned
    // table for a colour table entry.
    test::WriteFile(path, test::StoredAs(e, picture ? test::Solid(static_cast<uint32_t>(e.f_width),
                                                                  static_cast<uint32_t>(e.f_height), 10, 20, 30, 255)
                                                    : Image()));
    // Returns the argument in the K=PATH form that --fill expects.
    return std::to_string(k) + "=" + path.string();
  }

  test::CliResult Port(const fs::path& theme, const std::string& model, const fs::path& out,
                       std::vector<std::string> more = {}) {
    // --maps comes before the command name, and extra arguments follow the fixed ones.
    std::vector<std::string> args = {"--maps", test::SampleMapsDir().string(), "port", theme.string(), "--model",
                                     model, "-o", out.string()};
    args.insert(args.end(), more.begin(), more.end());
    return RunCli(args);
  }
};

// Every sample model to every other, both ways: paired files carried, the rest filled.
TEST_F(CliPortTest, SampleThemesCarryBetweenAllModels) {
  // Three models give six ordered pairs, so each pair of models is ported both ways.
  for (const char* from : test::kSampleModels) {
    for (const char* to : test::kSampleModels) {
      if (std::string(from) == to) continue;
      SCOPED_TRACE(std::string(from) + " -> " + to);
      const OpenedTheme source = test::SampleTheme(from);
      const OpenedTheme target = test::SampleTheme(to);
      // Pairing and porting run in-process with the default fit, so the test knows which target
      // slots end up with no source (CarryAction::kNone); only those get a --fill.
      const std::vector<PortPair> pairs = PairThemeFiles(source.map, target.map);
      const std::optional<PortedTheme> carried =
          PortTheme(source.theme, source.map, target.map, PairedSources(pairs), FitChoice{});
      std::vector<std::string> fills;
      std::vector<bool> filled(pairs.size());
      for (size_t k = 0; k < pairs.size(); ++k) {
        if (carried->files[k].action == CarryAction::kNone) {
          filled[k] = true;
          fills.push_back("--fill");
          fills.push_back(FillFile(target.map.ThemeFiles[k], static_cast<int>(k)));
        }
      }
      const fs::path out = dir / (std::string(from) + "-" + to + ".ssf");
      const test::CliResult r = Port(WriteSample(from), to, out, fills);
      ASSERT_EQ(r.code, 0) << r.err;
      const std::vector<std::string> lines = Lines(r.out);
      ASSERT_EQ(lines.size(), pairs.size());
      for (size_t k = 0; k < pairs.size(); ++k) {
        // Each output line starts with the target index, a tab, the target path and a tab, then
        // either the source index and path or the fill wording; rfind at position 0 tests only
        // that prefix.
        const std::string head = std::to_string(k) + "\t" + ThemeFilePath(target.map, static_cast<int>(k)) + "\t";
        const std::string what = !filled[k] ? "из " + std::to_string(*pairs[k].source) + " " +
                                                       ThemeFilePath(source.map, *pairs[k].source) + ": "
                                                 : std::string("из файла ");
        EXPECT_EQ(lines[k].rfind(head + what, 0), 0u) << lines[k];
      }
      // The written theme must also pass check against the same maps.
      const test::CliResult check = RunCli({"--maps", test::SampleMapsDir().string(), "check", out.string()});
      EXPECT_EQ(check.code, 0) << check.out;
    }
  }
}

// Unfilled files: nothing written (an existing file stays), each one listed, exit 1.
TEST_F(CliPortTest, RefusesWhileFilesStayUnfilled) {
  const fs::path out = dir / "out.ssf";
  // Three bytes already at the output path must survive a refused port unchanged.
  test::WriteFile(out, {1, 2, 3});
  const test::CliResult r = Port(WriteSample("QB-X240"), "QB-C176", out);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(test::ReadFile(out), (Bytes{1, 2, 3}));
  const std::vector<std::string> lines = Lines(r.out);
  // QB-C176 has ten files with one line each; slots 8 and 9 have no pair and are named together on
  // standard error.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[1], "1\tРабочий стол/Фон меню\tиз 6 Главное меню/Фон меню: RAW 240x320 → RAW 176x220, "
                      "обрезать по краям");
  EXPECT_EQ(lines[8], "8\tЦвета меню\tне заполнен: нет пары в исходной теме");
  EXPECT_NE(r.err.find("(8, 9)"), std::string::npos) << r.err;

  // A fill that is refused leaves its file unfilled too.
  const fs::path wrong = dir / "wrong.tab";
  // Five zero bytes under a .tab name are not taken for slots 8 and 9, so both stay unfilled and
  // no output file is created.
  test::WriteFile(wrong, Bytes(5));
  const test::CliResult refused =
      Port(WriteSample("QB-X240"), "QB-C176", dir / "none.ssf", {"--fill", "8=" + wrong.string(), "--fill", "9=" + wrong.string()});
  EXPECT_EQ(refused.code, 1);
  EXPECT_FALSE(fs::exists(dir / "none.ssf"));
  EXPECT_NE(Lines(refused.out).at(8).find("не заполнен: файл " + wrong.string() + " не принят"), std::string::npos);
}

// --fill overrides a pair and fits a picture of another size as replace --fit does; --json
// says the same as the lines.
TEST_F(CliPortTest, FillOverridesThePairAndJsonTellsIt) {
  const OpenedTheme target = test::SampleTheme("QB-C176");
  const fs::path bmp = dir / "wall.bmp";
  // A 300x300 pure red BMP (blue 0, green 0, red 255) replaces the wallpaper pair in slot 0.
  test::WriteFile(bmp, EncodeBmp(test::Solid(300, 300, 0, 0, 255)));
  const fs::path out = dir / "out.ssf";
  const test::CliResult r =
      Port(WriteSample("QB-X240"), "QB-C176", out,
           {"--fit", "pad", "--json", "--fill", "0=" + bmp.string(), "--fill", FillFile(target.map.ThemeFiles[8], 8),
            "--fill", FillFile(target.map.ThemeFiles[9], 9)});
  ASSERT_EQ(r.code, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_TRUE(j["written"].get<bool>());
  EXPECT_TRUE(j["unfilled"].empty());
  ASSERT_EQ(j["files"].size(), 10u);
  // In the JSON, a filled slot has the action fill and a null source, while slot 2 is converted
  // from source slot 7 with the padding fit named in its text.
  EXPECT_EQ(j["files"][0]["action"], "fill");
  EXPECT_TRUE(j["files"][0]["source"].is_null());
  EXPECT_EQ(j["files"][2]["source"], 7);
  EXPECT_EQ(j["files"][2]["source_path"], "Главное меню/Пиктограммы/Сообщения");
  EXPECT_EQ(j["files"][2]["action"], "convert");
  EXPECT_NE(j["files"][2]["what"].get<std::string>().find("вписать с полями"), std::string::npos);

  // The wallpaper is the red square padded with black to 176x220.
  const test::CliResult extracted =
      RunCli({"--maps", test::SampleMapsDir().string(), "extract", out.string(), "0", (dir / "wall.bmp").string()});
  ASSERT_EQ(extracted.code, 0) << extracted.err;
  const Image wall = DecodeBmp(test::ReadFile(dir / "wall.bmp"));
  ASSERT_EQ(wall.width, 176u);
  ASSERT_EQ(wall.height, 220u);
  // Padding keeps the square's shape, so it fits as 176x176 with (220 - 176) / 2 = 22 black rows
  // above and below. The centre (88, 110) is therefore red, and row 2 lies in the top margin;
  // index 2 of a pixel is its red value.
  EXPECT_GT(wall.Pixel(88, 110)[2], 240);
  EXPECT_LT(wall.Pixel(88, 2)[2], 16);
}

// Slot 10 lies past the last of ten slots, and a fill without K=, an unknown fit and --map are all
// usage errors with exit 2; an unknown model is a failure with exit 1.
TEST_F(CliPortTest, CommandLineMistakes) {
  const fs::path theme = WriteSample("EXAMPLE-100");
  for (const std::vector<std::string>& more : std::vector<std::vector<std::string>>{
           {"--fill", "10=x.tab"}, {"--fill", "x.tab"}, {"--fit", "zoom"}, {"--map", "a.rxt"}}) {
    EXPECT_EQ(Port(theme, "QB-C176", dir / "o.ssf", more).code, 2) << more[0] << " " << more[1];
  }
  EXPECT_EQ(Port(theme, "NO-SUCH", dir / "o.ssf").code, 1);
}

}  // namespace
}  // namespace ssf
