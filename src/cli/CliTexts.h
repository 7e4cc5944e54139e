#pragma once
// Every Russian text ssftool prints itself, so that a message is found and worded in one
// place. The help of each command stays in Run's command table; texts of the other layers
// (refusals, reports) come from there.
#include <cstdint>
#include <string>
#include <vector>

namespace ssf::cli {

// Texts several commands share.
inline constexpr const char* kNeedThemeFile = "нужен файл темы";
inline constexpr const char* kNeedInputAndOutputFiles = "нужны входной и выходной файлы";
inline constexpr const char* kNeedModelOrMap = "укажите либо --model, либо --map";
inline constexpr const char* kNeedOutputTheme = "нужен -o OUT.ssf";
inline constexpr const char* kNotLoadedFromExtension = "не загружается из файлов с таким расширением";
// "N байт", "N байта": a file's size.
std::string ByteCountText(uint64_t n);
// A header without pixels is no picture to other programs.
std::string EmptyPictureText(uint64_t width, uint64_t height, const std::string& out);

// Run and main: the tool's own lines.
inline constexpr const char* kHelpIntro =
    "Использование: ssftool [--maps DIR] КОМАНДА [АРГУМЕНТЫ...]\n\n"
    "Quillbay SSF Manager: темы телефонов из командной строки.\n\n"
    "Параметры:\n"
    "  --maps DIR   папка карт тем (по умолчанию ThemeMaps папки из SSF_MANAGER_HOME,\n"
    "               иначе рядом с программой, иначе карты установленной программы)\n"
    "  --help, -h   показать эту справку и выйти\n"
    "  --version    показать версию и выйти\n\n";
// The line of `--help` after which the commands are listed, each as "  NAME USAGE" and its
// description indented below; the bash completion and the manual page test read the list
// from there.
inline constexpr const char* kCommandsHeading = "Команды:";
inline constexpr const char* kMapsNeedsFolder = "ssftool: после --maps нужна папка";
inline constexpr const char* kOutputNotWritten = "ssftool: не удалось записать вывод";
std::string UnknownCommandText(const std::string& name);
// A usage error and the command's usage, on two lines.
std::string UsageErrorText(const std::string& command, const std::string& message, const std::string& usage);

// The option parser: missing values, stray words and shared option values.
inline constexpr const char* kValueMissing = "нужно значение";
inline constexpr const char* kFileValueMissing = "нужен файл";
inline constexpr const char* kFitValueMissing = "нужно crop, pad или stretch";
inline constexpr const char* kNumberValueMissing = "нужно число";
// The value of --max-error in the words of the help and the refusal.
inline constexpr const char* kMaxErrorRule = "целое число от 0 (без потерь, по умолчанию) до 8";
inline constexpr const char* kDitherNeedsFit = "--dither действует только вместе с --fit";
std::string ValueMissingText(const std::string& option, const std::string& missing);
std::string UnknownOptionText(const std::string& word);
std::string ExtraArgumentText(const std::string& word);
std::string MaxErrorValueText(const std::string& value);
std::string FitValueText(const std::string& value);

// Opening themes and packages for the theme commands.
std::string NotFileIndexText(const std::string& text, int count);
std::string PackageNotFoundText(const std::string& descriptor);

// check.
inline constexpr const char* kWarningPrefix = "предупреждение: ";
std::string CheckSummaryText(int64_t files, int64_t errors, int64_t warnings);

// check-map.
inline constexpr const char* kNeedMapFile = "нужен файл карты темы";
std::string NotTextMapText(const std::string& file, int64_t line);
std::string MapSummaryText(const std::string& file, const std::string& model, int64_t files, const std::string& table,
                           const std::string& start, bool has_icon, bool is_color_theme);

// convert.
inline constexpr const char* kSizeValueMissing = "нужно WxH";
inline constexpr const char* kRawNeedsSize = "в файле .raw нет размера: укажите --size WxH";
inline constexpr const char* kNotAni2File = "Файл не является ANI2-изображением (нет подписи ANI2)";
inline constexpr const char* kFitNeedsSize = "--fit: нужен размер, к которому подогнать: --size WxH";
inline constexpr const char* kFitSizeTooSmall = "--fit: размер --size должен быть не меньше 1x1";
inline constexpr const char* kFitNotForRaw =
    "--fit: у файла .raw нет своего размера, --size задаёт его, а не размер подгонки";
inline constexpr const char* kMaxErrorOnlyForIfeg = "--max-error только для записи в .ifg";
std::string SizeValueText(const std::string& value);
std::string NotReadableText(const std::string& extension, const std::string& file);
std::string NotWritableText(const std::string& extension, const std::string& file);
std::string ConvertedText(const std::string& in, const std::string& out, uint64_t bytes);

// copy-colors.
inline constexpr const char* kNeedSchemeAndColorFiles = "нужны схема цветов и два файла цветов";

// extract.
inline constexpr const char* kNeedExtractArguments = "нужны THEME.ssf, INDEX и OUT";
std::string IndexValueText(const std::string& text);
std::string ExtractNoSuchFileText(int index, uint64_t count);
std::string ExtractKindNotWrittenText(int index, const std::string& kind);
std::string ExtractExtensionText(const std::string& kind, const std::string& extensions, const std::string& extension);
std::string ExtractFileAbsentText(int index);

// icon.
inline constexpr const char* kNeedThemeAndIconAction = "нужны тема и get, set или clear";
inline constexpr const char* kNeedIconAction = "укажите get OUT, set FILE или clear";
inline constexpr const char* kOutputOnlyForSetAndClear = "-o только для set и clear";
// Between the last two extensions of a list: ".bmp, .png или .jpg".
inline constexpr const char* kLastListSeparator = " или ";
std::string IconExtensionText(const std::string& argument, const std::string& extensions);

// ifeg.
inline constexpr const char* kNeedIfegAction = "нужно действие decode, encode или info";
inline constexpr const char* kIfegDecodeArguments = "decode: нужны IN.ifg и OUT.bmp, OUT.png или OUT.jpg";
inline constexpr const char* kIfegEncodeArguments = "encode: нужны IN.bmp|.png|.jpg и OUT.ifg";
inline constexpr const char* kIfegInfoArguments = "info: нужен IN.ifg";
inline constexpr const char* kIfegModeValueMissing = "нужно 1, 2 или 3";
std::string UnknownIfegActionText(const std::string& action);
std::string DecodeExtensionText(const std::string& extension);
std::string EncodeExtensionText(const std::string& extension);
std::string IfegModeValueText(const std::string& value);
std::string DecodedText(const std::string& in, const std::string& out, uint64_t width, uint64_t height, uint64_t bytes);
std::string EncodedText(const std::string& in, const std::string& out, uint64_t mode, uint64_t max_error,
                        uint64_t bytes);
// The lines of `ifeg info`, each with its line end.
std::string IfegPictureLines(uint64_t width, uint64_t height, uint64_t mode, uint64_t bits);
std::string IfegTableLine(uint64_t table_select);
std::string IfegFileSizeLine(uint64_t bytes);
std::string IfegStreamLines(uint64_t bytes, uint64_t start, uint64_t escape_bytes, uint64_t escape_offset);
std::string IfegStreamLine(uint64_t bytes, uint64_t start);
std::string IfegEscapesLine(uint64_t escapes);
std::string IfegTrailingLine(uint64_t bytes);

// info: the window's labels.
std::string ThemeInfoText(const std::string& model, const std::string& map, const std::string& author,
                          const std::string& name, const std::string& version, int type, bool has_icon,
                          int64_t stored, int64_t count);

// maps.
std::string NoMapsText(const std::string& folder);

// new.
inline constexpr const char* kNeedPackageOrFiles = "укажите либо --from PACKAGE.res, либо файлы";
inline constexpr const char* kColorThemeHasNoType = "--type: темы этой карты цветовые, у них нет типа";
std::string TypeValueText(const std::string& value);
std::string HeaderCutText(const std::string& option, int64_t max_bytes, const std::string& kept);
std::string TooManyFilesText(uint64_t given, int64_t count);
std::string NewFileIntoText(const std::string& file, uint64_t index, const std::string& kind);
std::string ThisKindNotLoadedText();

// port.
std::string FillValueText(const std::string& value);
// `source` is the source file's number and path, empty when none was paired.
std::string PortNotFilledText(const std::string& source, const std::string& what);
std::string PortCarriedText(const std::string& source, const std::string& what);
std::string PortFilledText(const std::string& file);
std::string PortFillRefusedText(const std::string& file, const std::string& reason);
std::string FileKindNotLoadedText(const std::string& kind);
std::string PortNotWrittenText(const std::vector<int>& unfilled);

// replace.
inline constexpr const char* kNeedReplaceArguments = "нужны тема, номер файла темы и файл";
std::string NoThemeFileText(const std::string& index);
std::string ThemeFileNotLoadedText(int index, const std::string& kind);

// export-res and import-res.
inline constexpr const char* kNeedThemeAndPackage = "нужны тема и файл пакета ресурсов";
std::string ExportedText(uint64_t files, const std::string& descriptor, const std::string& folder);
std::string ImportedText(int64_t stored, int64_t count, const std::string& target);

// screens and render.
inline constexpr const char* kNeedOneThemeFile = "нужен один файл темы";
inline constexpr const char* kNeedThemeAndOutput = "нужны файл темы и -o";
// The file name of a screen whose name strips to nothing.
inline constexpr const char* kScreenFileName = "экран";
std::string NoScreenLayoutText(const std::string& command, const std::string& layout);
std::string ScreenLeftOutText(const std::string& screen, const std::string& why);
std::string NoSuchScreenText(const std::string& name, const std::vector<std::string>& screens);
std::string RenderOutNotFolderText(const std::string& out);

}  // namespace ssf::cli
