// Every command's options go through one parser: a missing value, an unknown option and an
// extra word are refused the same way everywhere, before any file is touched.
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace ssf {
namespace {

using test::RunCli;

TEST(CliArgs, UsageErrorsComeFromTheDeclaredOptions) {
  struct Case {
    std::vector<std::string> args;
    const char* text;
  };
  const Case cases[] = {
      {{"new", "--model", "M", "-o"}, "после -o нужен файл"},
      {{"port", "t.ssf", "--model", "M", "-o"}, "после -o нужен файл"},
      {{"replace", "t.ssf", "0", "f.bmp", "--fit"}, "после --fit нужно crop, pad или stretch"},
      {{"port", "t.ssf", "--fit"}, "после --fit нужно crop, pad или stretch"},
      {{"new", "--model", "M", "-o", "o.ssf", "--fit", "zoom"}, "--fit: crop, pad или stretch, а не 'zoom'"},
      {{"port", "t.ssf", "--fit", "zoom"}, "--fit: crop, pad или stretch, а не 'zoom'"},
      // Where pictures are fitted only on request, --dither alone says so.
      {{"new", "--model", "M", "-o", "o.ssf", "--dither"}, "--dither действует только вместе с --fit"},
      {{"replace", "t.ssf", "0", "f.bmp", "--dither"}, "--dither действует только вместе с --fit"},
      {{"convert", "a.bmp", "b.raw", "--dither"}, "--dither действует только вместе с --fit"},
      {{"new", "--map"}, "после --map нужно значение"},
      {{"convert", "a.bmp", "b.raw", "--size"}, "после --size нужно WxH"},
      {{"render", "t.ssf", "--screen"}, "после --screen нужно значение"},
      {{"replace", "t.ssf", "0", "f.bmp", "--json"}, "неизвестный параметр '--json'"},
      {{"copy-colors", "s.xls", "a.tab", "b.tab", "-r"}, "неизвестный параметр '-r'"},
      {{"info", "t.ssf", "--xml"}, "лишний аргумент '--xml'"},
      {{"check", "t.ssf", "u.ssf"}, "лишний аргумент 'u.ssf'"},
      {{"check-map", "m.rxt", "n.rxt"}, "лишний аргумент 'n.rxt'"},
      {{"port", "t.ssf", "u.ssf"}, "лишний аргумент 'u.ssf'"},
      {{"maps", "x"}, "лишний аргумент 'x'"},
      {{"port", "t.ssf", "--model", "M", "-o", "o.ssf", "--fill", "3"}, "--fill ждёт НОМЕР=ФАЙЛ, а не '3'"},
  };
  for (const Case& c : cases) {
    const auto r = RunCli(c.args);
    EXPECT_EQ(r.code, 2) << c.text;
    EXPECT_NE(r.err.find(c.text), std::string::npos) << r.err;
  }
}

// A port fits pictures of another size anyway, so --dither needs no --fit there; an option
// given twice takes its last value, as it did before the options were declared.
TEST(CliArgs, PortTakesDitherAloneAndTheLastValueWins) {
  auto r = RunCli({"port", "--dither", "--model", "A", "--model", "B"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("нужен файл темы"), std::string::npos) << r.err;
  r = RunCli({"convert", "a.bmp", "b.raw", "--size", "x", "--size", "2x2", "--fit", "crop", "--fit", "zoom"});
  EXPECT_NE(r.err.find("а не 'zoom'"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace ssf
