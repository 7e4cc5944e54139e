/*
 * Implements the shared test helpers. It makes a temporary folder under the system temp path and
 * removes it with everything in it. Whole-file byte and text reads and writes throw
 * std::runtime_error when they fail. It also runs the command-line tool in-process, capturing its
 * exit code and both output streams, and lists the files under a folder or the lines of a text for
 * comparing results.
 */
#include "TestSupport.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "cli/Cli.h"

namespace ssf::test {

// A fresh folder of a random name, the owner's alone (as mkdtemp makes it, on every system).
TempDir::TempDir() {
  namespace fs = std::filesystem;
  // Random names are tried up to 100 times; create_directory returns false when the name already
  // exists, so a clash just moves on to the next name.
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "ssf-test-%08x", static_cast<unsigned>(random()));
    const fs::path candidate = fs::temp_directory_path() / name;
    if (fs::create_directory(candidate)) {
      // The replace option leaves only owner read, write and search rights on the new folder.
      fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace);
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no fresh temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner rights are put back on the folder first so remove_all can list and delete it even if a
  // test narrowed them; the error_code overloads keep the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream state is checked after the write, so a failed open and a short write both throw.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  // Reads every byte up to end of file; an empty file gives an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string ReadText(const std::filesystem::path& path) {
  auto b = ReadFile(path);
  return std::string(b.begin(), b.end());
}

CliResult RunCli(const std::vector<std::string>& args) {
  cli::StringTextOut out, err;
  int code = cli::Run(args, out, err);
  return {code, out.str(), err.str()};
}

std::set<std::string> FilesUnder(const std::filesystem::path& root) {
  std::set<std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (!e.is_directory()) {
      // The u8string bytes are copied as they are, so names outside ASCII stay UTF-8 in the
      // returned set.
      const std::u8string name = std::filesystem::relative(e.path(), root).generic_u8string();  // "/" on every system
      files.insert(std::string(name.begin(), name.end()));
    }
  }
  return files;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops each newline, and a text that ends in one yields no empty last line: "a\n\nb\n"
  // gives "a", "" and "b".
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace ssf::test
