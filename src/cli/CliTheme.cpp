/*
 * Helpers the theme commands share. OpenTheme reads a theme with ReadThemeFile against the
 * context's maps folder and prints any refusal. SaveTheme serializes a theme and writes it
 * atomically. The remaining functions turn command-line text into import options, a checked file
 * index or a verified package path.
 */
#include "cli/CliTheme.h"

#include <charconv>

#include "base/FileIO.h"
#include "base/SsfError.h"
#include "cli/CliUi.h"
#include "platform/PathText.h"

namespace ssf::cli {

void PrintRefusal(Context& ctx, const Refusal& refusal) { ctx.err << ForTerminal(refusal.text) << "\n"; }

std::optional<OpenedTheme> OpenTheme(Context& ctx, const std::filesystem::path& file, std::string* refusal_text) {
  // Any refusal is printed and its text copied out, but the value is returned just as
  // ReadThemeFile left it, refusal or not.
  Converted<OpenedTheme> opened = ReadThemeFile(file, ctx.maps_dir);
  if (opened.refusal) {
    PrintRefusal(ctx, *opened.refusal);
    if (refusal_text) *refusal_text = opened.refusal->text;
  }
  return std::move(opened.value);
}

ImportOptions ImportOptionsFor(const FitOptions& fit) {
  ImportOptions options;
  if (fit.mode) options.fit.always = FitChoice{*fit.mode, fit.dither};
  return options;
}

int ParseFileIndex(const std::string& text, int count) {
  int k = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), k);
  // Rejects text that is not wholly a decimal number, or a number outside 0 .. count - 1: with
  // count 3, "-1", "3" and "2x" all throw UsageError. With count 0 every index throws.
  if (ec != std::errc() || end != text.data() + text.size() || k < 0 || k >= count) {
    throw UsageError{NotFileIndexText(text, count)};
  }
  return k;
}

void RequirePackageFile(const std::filesystem::path& descriptor) {
  std::error_code ec;
  // The error_code overload keeps a failing status query from throwing a filesystem error of its
  // own. Such a failure counts as a missing package.
  if (!std::filesystem::is_regular_file(descriptor, ec)) {
    throw SsfError(PackageNotFoundText(Utf8FromPath(descriptor)));
  }
}

bool SaveTheme(Context& ctx, const OpenedTheme& t, const std::filesystem::path& target) {
  const Converted<ThemeForSave> saving = SerializeThemeForSave(t.theme, t.map, target);
  // Nothing is written unless serialization gives bytes, so a refused save leaves the target
  // untouched.
  if (!saving.value) {
    PrintRefusal(ctx, *saving.refusal);
    return false;
  }
  WriteFileAtomic(target, saving.value->bytes);
  return true;
}

}  // namespace ssf::cli
