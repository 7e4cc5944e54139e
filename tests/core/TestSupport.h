#pragma once
// Small helpers shared by the core tests: a temporary folder that is removed afterwards,
// and whole-file read/write shortcuts.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/SsfError.h"

namespace ssf::test {

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Writes a file of the folder and gives its path.
  std::filesystem::path Put(const std::string& name, const std::vector<uint8_t>& bytes) const {
    WriteFile(path_ / name, bytes);
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

void WriteText(const std::filesystem::path& path, const std::string& text);
std::vector<uint8_t> ReadFile(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);

// Every file under `root` but the folders, as "/"-separated paths relative to it.
std::set<std::string> FilesUnder(const std::filesystem::path& root);
// The lines of a text, as a map file is read.
std::vector<std::string> Lines(const std::string& text);

// The message of the SsfError `f` throws, or "" when it throws none.
template <typename F>
std::string ErrorOf(F&& f) {
  try {
    f();
  } catch (const SsfError& e) {
    return e.what();
  }
  return "";
}

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs ssftool's Run() with the given arguments and collects its output.
struct CliResult {
  int code;
  std::string out;
  std::string err;
};
CliResult RunCli(const std::vector<std::string>& args);

}  // namespace ssf::test
