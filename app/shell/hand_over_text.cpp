/*
 * Builds and reads the texts that one instance of the program sends to another. A text is either a
 * fixed-size record that carries a hand-over flag, or a command text of bracketed verbs such as
 * [open("path")]. SecondInstanceTexts makes these texts from a parsed command line, turning
 * relative paths into absolute ones against the sender's current folder. On the receiving side,
 * ReadHandOverText tells the two kinds apart by their size and their last byte. CommandScanner
 * reads a command text from the front, and ParseDdeCommands rejects the whole text if any command
 * in it fails to parse.
 */
#include "app/shell/hand_over_text.h"

#include <strings.h>

#include <filesystem>

#include "document/fixed_string.h"

namespace tl {
namespace {

constexpr char kQuote = '"';
constexpr std::string_view kBlanks = " \t\r\n";
constexpr size_t kPrintToMinArguments = 2;  // path, printer
constexpr size_t kPrintToMaxArguments = 4;  // and the driver and port other senders add

constexpr std::string_view kOpenVerb = "open";
constexpr std::string_view kPrintVerb = "print";
constexpr std::string_view kPrintToVerb = "printto";

std::string_view VerbText(DdeVerb verb) {
  switch (verb) {
    case DdeVerb::Open: return kOpenVerb;
    case DdeVerb::Print: return kPrintVerb;
    case DdeVerb::PrintTo: return kPrintToVerb;
  }
  // Reached only for a value outside the enum.
  return kOpenVerb;
}

// Compares case-insensitively and only whole words: "OPEN" matches, but "opener" fails the size
// test.
bool VerbOf(std::string_view word, DdeVerb* verb) {
  for (DdeVerb v : {DdeVerb::Open, DdeVerb::Print, DdeVerb::PrintTo}) {
    const std::string_view text = VerbText(v);
    if (word.size() == text.size() && strncasecmp(word.data(), text.data(), text.size()) == 0) {
      *verb = v;
      return true;
    }
  }
  return false;
}

// Doubles each quote inside the text, so a"b becomes "a""b"; TakeString undoes this.
std::string Quoted(std::string_view text) {
  std::string quoted(1, kQuote);
  for (char c : text) {
    if (c == kQuote) quoted += kQuote;
    quoted += c;
  }
  return quoted + kQuote;
}

// Reads a received command text from the front; every Take leaves the rest
// unchanged when it fails.
class CommandScanner {
 public:
  explicit CommandScanner(std::string_view text) : rest_(text) {}

  bool AtEnd() {
    SkipBlanks();
    return rest_.empty();
  }

  bool Take(char c) {
    SkipBlanks();
    if (rest_.empty() || rest_.front() != c) return false;
    rest_.remove_prefix(1);
    return true;
  }

  // Takes a run of ASCII letters only; a digit or any other character ends the word.
  bool TakeWord(std::string_view* word) {
    SkipBlanks();
    size_t n = 0;
    while (n < rest_.size() && IsLetter(rest_[n])) ++n;
    if (n == 0) return false;
    *word = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return true;
  }

  // A quoted string in which "" stands for one quote.
  bool TakeString(std::string* text) {
    // Take skips the blanks before the opening quote, but blanks inside the string are kept.
    if (!Take(kQuote)) return false;
    text->clear();
    for (size_t i = 0; i < rest_.size(); ++i) {
      // A zero byte inside a string fails the parse.
      if (rest_[i] == '\0') return false;
      if (rest_[i] != kQuote) {
        *text += rest_[i];
      } else if (i + 1 < rest_.size() && rest_[i + 1] == kQuote) {
        *text += kQuote;
        ++i;
      } else {
        // Consumes the text up to and including the closing quote; `text` holds the content
        // without its quotes.
        rest_.remove_prefix(i + 1);
        return true;
      }
    }
    return false;
  }

 private:
  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  void SkipBlanks() {
    const size_t n = rest_.find_first_not_of(kBlanks);
    rest_.remove_prefix(n == std::string_view::npos ? rest_.size() : n);
  }

  std::string_view rest_;
};

// Reads a parenthesised, comma-separated list of quoted strings such as ("a","b"). An empty list
// "()" fails because the loop demands at least one string.
bool TakeArguments(CommandScanner& scanner, std::vector<std::string>* arguments) {
  if (!scanner.Take('(')) return false;
  do {
    if (!scanner.TakeString(&arguments->emplace_back())) return false;
  } while (scanner.Take(','));
  return scanner.Take(')');
}

bool ArgumentsFit(DdeVerb verb, const std::vector<std::string>& arguments) {
  // TakeArguments succeeds only with at least one argument, so front() exists here.
  if (arguments.front().empty()) return false;
  // Open and Print take exactly one non-empty path. Printto takes 2 to 4 arguments with a
  // non-empty path and printer: ("f","P","drv","port") fits, but ("f","") does not.
  if (verb != DdeVerb::PrintTo) return arguments.size() == 1;
  return arguments.size() >= kPrintToMinArguments && arguments.size() <= kPrintToMaxArguments &&
         !arguments[1].empty();
}

bool TakeCommand(CommandScanner& scanner, DdeCommand* command) {
  std::string_view word;
  std::vector<std::string> arguments;
  if (!scanner.Take('[') || !scanner.TakeWord(&word) || !VerbOf(word, &command->Verb) ||
      !TakeArguments(scanner, &arguments) || !scanner.Take(']') || !ArgumentsFit(command->Verb, arguments))
    return false;
  command->Path = arguments[0];
  // Any extra printto arguments (driver, port) are accepted but dropped.
  if (command->Verb == DdeVerb::PrintTo) command->Printer = arguments[1];
  return true;
}

std::string AbsolutePath(const std::string& path, const std::string& currentFolder) {
  // Empty paths and paths that start with "/" are kept as they are. Others are joined to the
  // folder, so "a.tl" in "/home/u" gives "/home/u/a.tl".
  if (path.empty() || path.front() == '/') return path;
  return (std::filesystem::path(currentFolder) / path).string();
}

// The flag with its list path made absolute; the path is what follows the last "=".
std::string FlagWithAbsolutePath(const std::string& flag, const std::string& currentFolder) {
  // For example, "WP2=list.ini" in "/tmp" becomes "WP2=/tmp/list.ini".
  const size_t equals = flag.rfind('=');
  return flag.substr(0, equals + 1) + AbsolutePath(HandOverFilePath(flag), currentFolder);
}

}  // namespace

std::string MakeHandOverRecord(std::string_view flag) {
  // The record is zero-filled and the flag is cut to at most one byte less than the record, so its
  // last byte always stays zero.
  std::string record(kHandOverRecordBytes, '\0');
  const std::string_view kept = Utf8Prefix(flag, kHandOverRecordBytes - 1);
  record.replace(0, kept.size(), kept);
  return record;
}

bool ReadHandOverRecord(std::string_view record, std::string* flag) {
  // A record of any other size is refused; the flag is the text up to the first zero byte.
  if (record.size() != kHandOverRecordBytes) return false;
  *flag = std::string(record.substr(0, record.find('\0')));
  return true;
}

std::string MakeDdeCommand(const DdeCommand& command) {
  std::string text(1, '[');
  text.append(VerbText(command.Verb)).append(1, '(').append(Quoted(command.Path));
  if (command.Verb == DdeVerb::PrintTo) text.append(1, ',').append(Quoted(command.Printer));
  return text.append(")]");
}

std::vector<DdeCommand> ParseDdeCommands(std::string_view text) {
  std::vector<DdeCommand> commands;
  CommandScanner scanner(text);
  // AtEnd skips the blanks between commands, so "[open("a")] [print("b")]" yields two commands.
  // One bad command yields an empty list, dropping the commands before it as well.
  while (!scanner.AtEnd())
    if (!TakeCommand(scanner, &commands.emplace_back())) return {};
  return commands;
}

HandOverRequest ReadHandOverText(std::string_view text) {
  HandOverRequest request;
  // A record always ends in a zero byte; a command text never holds one.
  if (text.size() == kHandOverRecordBytes && text.back() == '\0') {
    ReadHandOverRecord(text, &request.Flag);
    // The mode follows whichever prefix occurs anywhere in the flag, with WP2 tested first.
    if (request.Flag.find(kWp2FlagPrefix) != std::string::npos) request.HandOverMode = kHandOverIniList;
    else if (request.Flag.find(kFmFlagPrefix) != std::string::npos) request.HandOverMode = kHandOverTextList;
    return request;
  }
  // An empty text gives no commands.
  request.Commands = ParseDdeCommands(text);
  return request;
}

// Builds one text per request: first the file command, then the hand-over record.
std::vector<std::string> SecondInstanceTexts(const AppCommandLineInfo& info, const std::string& currentFolder) {
  std::vector<std::string> texts;
  const std::string path = AbsolutePath(info.FileName, currentFolder);
  if (info.Command == ShellCommand::FileOpen) texts.push_back(MakeDdeCommand({DdeVerb::Open, path, {}}));
  if (info.Command == ShellCommand::FilePrint) texts.push_back(MakeDdeCommand({DdeVerb::Print, path, {}}));
  if (info.Command == ShellCommand::FilePrintTo)
    texts.push_back(MakeDdeCommand({DdeVerb::PrintTo, path, info.PrinterName}));
  if (info.HandOverMode != kHandOverNone)
    texts.push_back(MakeHandOverRecord(FlagWithAbsolutePath(HandOverFlag(info), currentFolder)));
  // With nothing to hand over, one empty text is still added, so the list is never empty.
  if (texts.empty()) texts.emplace_back();
  return texts;
}

}  // namespace tl
