/*
 * Prints and changes entries of a save file from the command line, and converts their values to
 * and from text. CLI11 fills one shared StoreArgs, then runs the callback of the chosen
 * subcommand, whose exit code is left in the context. Dump and Get open the file through
 * OpenToRead and print with FormatStoreValue; Set parses the value first and opens the file after.
 * Results go to context.out and failures to context.err, so piped output holds only data.
 */
#include "app/StoreCommands.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "app/RunOptions.h"
#include "app/SaveFile.h"
#include "kinds/StoreKeys.h"

namespace fh {
namespace {

// Filled during parsing: dump uses only `save`, get adds `key`, and set needs all four.
struct StoreArgs {
  SaveOption save;
  std::string key;
  std::string type;
  std::string value;
};

// Escaping the backslash too keeps the output reversible: a key of a, tab, b prints as a\tb, while
// one holding a real backslash before the t prints as a\\tb.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// The file's store for reading, or nothing (the reason on err) when the file cannot be read as
// a save: a store that is not the file's is never printed.
std::unique_ptr<ProgressStore> OpenToRead(const std::filesystem::path& path, CliContext& context) {
  OpenedSave save = OpenSaveFile(path, SaveAccess::Inspect);
  if (save.reachesFile) return std::move(save.store);
  context.err << "fernhollow: cannot read the save '" << path.string() << "': " << save.problem << '\n';
  return nullptr;
}

int Dump(const StoreArgs& args, CliContext& context) {
  std::unique_ptr<ProgressStore> store = OpenToRead(args.save.Path(), context);
  if (!store) return 1;
  for (const auto& [key, value] : store->Entries()) {
    const std::string text = FormatStoreValue(value);
    context.out << Escaped(key) << '\t' << StoreTypeName(value.type) << '\t'
                << (value.type == StoreType::String ? Escaped(text) : text) << '\n';
  }
  return 0;
}

int Get(const StoreArgs& args, CliContext& context) {
  const std::filesystem::path path = args.save.Path();
  std::unique_ptr<ProgressStore> store = OpenToRead(path, context);
  if (!store) return 1;
  const StoreValue* value = store->Find(args.key);
  if (!value) {
    context.err << "fernhollow: no key '" << args.key << "' in " << path.string() << '\n';
    return 1;
  }
  context.out << FormatStoreValue(*value) << '\n';
  return 0;
}

int Set(const StoreArgs& args, CliContext& context) {
  // Everything is checked before the file is opened, so a refused value leaves it untouched.
  const std::optional<StoreType> type = ParseStoreTypeName(args.type);
  if (!type) {
    context.err << "fernhollow: unknown type '" << args.type << "' (use int, float or string); nothing changed\n";
    return 1;
  }
  // The game reads a key only as its own type: a value of another would read as the default.
  if (const std::optional<StoreType> own = keys::TypeOfKnownKey(args.key); own && *own != *type) {
    // For a key the game does not know, `own` is empty and the type given stands. A known int key
    // given as float is refused even when the text, say 3, would parse as both.
    context.err << "fernhollow: the game keeps '" << args.key << "' as " << StoreTypeName(*own) << ", not "
                << StoreTypeName(*type) << "; nothing changed\n";
    return 1;
  }
  const std::optional<StoreValue> value = ParseStoreValue(*type, args.value);
  if (!value) {
    context.err << "fernhollow: '" << args.value << "' is not a valid " << args.type << " value; nothing changed\n";
    return 1;
  }
  const std::filesystem::path path = args.save.Path();
  OpenedSave save = OpenSaveFile(path, SaveAccess::Edit);
  // Bound before reachesFile is tested, so OpenSaveFile has to hand back a store even when it
  // could not reach the file.
  ProgressStore& store = *save.store;
  if (save.reachesFile) {
    switch (value->type) {
      case StoreType::Int: store.SetInt(args.key, value->i); break;
      case StoreType::Float: store.SetFloat(args.key, value->f); break;
      case StoreType::String: store.SetString(args.key, value->s); break;
    }
    store.Commit();
  }
  // A failed write shows only in SaveProblem, so this test must follow Commit. When the file was
  // never reached, the reason comes from the opening instead.
  if (!save.reachesFile || !store.SaveProblem().empty()) {
    context.err << "fernhollow: nothing was written to '" << path.string()
                << "': " << (save.reachesFile ? store.SaveProblem() : save.problem) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

std::string FormatStoreValue(const StoreValue& value) {
  switch (value.type) {
    case StoreType::Int: return std::to_string(value.i);
    case StoreType::Float: {
      // 9 significant digits identify every float exactly.
      char buf[32];
      // 0.1f comes out as 0.100000001 and 1.5f as 1.5. The longest finite results, such as
      // -1.17549435e-38, take 15 characters, well within the buffer.
      std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value.f));
      return buf;
    }
    case StoreType::String: return value.s;
  }
  return {};
}

std::optional<StoreValue> ParseStoreValue(StoreType type, std::string_view text) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  switch (type) {
    case StoreType::Int: {
      std::int32_t v = 0;
      auto [end, ec] = std::from_chars(first, last, v);
      // from_chars stops at the first character it cannot use, so comparing `end` with `last`
      // refuses 12abc and 1.5; 2147483648 is refused through `ec` as out of range.
      if (ec != std::errc() || end != last || text.empty()) return std::nullopt;
      return StoreValue::Int(v);
    }
    case StoreType::Float: {
      float v = 0.0f;
#if defined(__EMSCRIPTEN__)
      // The web page's libc++ has no floating-point from_chars: strtof reads the same numbers,
      // and what from_chars refuses up front (a sign '+', leading space, hex) is refused here.
      if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])) ||
          text.find_first_of("xX") != std::string_view::npos)
        return std::nullopt;
      // strtof needs a terminating null, which a string_view does not promise.
      const std::string copy(text);
      char* end = nullptr;
      // strtof never clears errno, so a leftover ERANGE would refuse a good number.
      errno = 0;
      v = std::strtof(copy.c_str(), &end);
      if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
#else
      auto [end, ec] = std::from_chars(first, last, v);
      if (ec != std::errc() || end != last || text.empty()) return std::nullopt;
#endif
      return StoreValue::Float(v);
    }
    // Any text is accepted, the empty one included, and no escapes are undone: a typed \t stays
    // two characters.
    case StoreType::String: return StoreValue::String(text);
  }
  return std::nullopt;
}

void AddStoreCommands(CLI::App& app, CliContext& context) {
  // The callbacks each hold a copy of this pointer, so the strings the options write into outlive
  // this function. The context is captured by reference and has to live until the callbacks have
  // run.
  auto args = std::make_shared<StoreArgs>();
  CLI::App* store = app.add_subcommand("store", "Look into and edit the save file");
  store->require_subcommand(1);

  CLI::App* dump = store->add_subcommand("dump", "Print every key: key, type and value separated by tabs");
  AddSaveOption(*dump, args->save);
  dump->callback([args, &context] { context.exitCode = Dump(*args, context); });

  CLI::App* get = store->add_subcommand("get", "Print the value of one key (exit 1 when it is absent)");
  get->add_option("key", args->key, "Key, exactly as stored")->required();
  AddSaveOption(*get, args->save);
  get->callback([args, &context] { context.exitCode = Get(*args, context); });

  CLI::App* set = store->add_subcommand("set", "Write one key");
  set->add_option("key", args->key, "Key, exactly as stored")->required();
  set->add_option("type", args->type, "int, float or string")->required();
  set->add_option("value", args->value, "The value; refused when it does not parse as the type")->required();
  AddSaveOption(*set, args->save);
  set->callback([args, &context] { context.exitCode = Set(*args, context); });
}

}  // namespace fh
