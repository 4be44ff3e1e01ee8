#include "history/entry.h"

#include <nlohmann/json.hpp>

#include "history/sha256.h"

namespace crew {

namespace {

using json = nlohmann::ordered_json;

// The entry without its hash, in the one order every writer writes it.
json content_of(const HistoryEntry& e) {
  json j;
  j["seq"] = e.seq;
  j["time"] = e.time;
  j["login"] = e.author.login;
  j["name"] = e.author.name;
  j["host"] = e.author.host;
  j["program"] = e.author.program;
  j["version"] = e.author.version;
  j["cause"] = e.cause;
  j["file"] = e.file;
  j["old"] = e.old_hash;
  j["new"] = e.new_hash;
  json changes = json::array();
  for (const FieldChange& c : e.changes) {
    changes.push_back(
        {{"key", c.key}, {"field", c.field}, {"old", c.old_value}, {"new", c.new_value}});
  }
  j["changes"] = std::move(changes);
  json facts = json::object();
  for (const auto& [k, v] : e.facts) facts[k] = v;
  j["facts"] = std::move(facts);
  j["prev"] = e.prev;
  return j;
}

std::string dumped(const json& j) {
  // Text that is not UTF-8 is written with the bytes it cannot show replaced,
  // never refused: the history always takes its entry.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::string entry_line(HistoryEntry& e) {
  json j = content_of(e);
  e.hash = sha256_hex(dumped(j));
  j["hash"] = e.hash;
  return dumped(j) + "\n";
}

std::optional<ParsedEntry> parse_entry_line(std::string_view line) {
  json j;
  try {
    j = json::parse(line);
  } catch (const json::exception&) {
    return std::nullopt;
  }
  if (!j.is_object()) return std::nullopt;
  try {
    ParsedEntry p;
    HistoryEntry& e = p.entry;
    e.seq = j.at("seq").get<std::int64_t>();
    e.time = j.value("time", "");
    e.author.login = j.value("login", "");
    e.author.name = j.value("name", "");
    e.author.host = j.value("host", "");
    e.author.program = j.value("program", "");
    e.author.version = j.value("version", "");
    e.cause = j.value("cause", "");
    e.file = j.value("file", "");
    e.old_hash = j.value("old", "");
    e.new_hash = j.value("new", "");
    if (auto changes = j.find("changes"); changes != j.end() && changes->is_array()) {
      for (const json& c : *changes) {
        e.changes.push_back(
            {c.value("key", ""), c.value("field", ""), c.value("old", ""), c.value("new", "")});
      }
    }
    if (auto facts = j.find("facts"); facts != j.end() && facts->is_object()) {
      for (auto it = facts->begin(); it != facts->end(); ++it) {
        e.facts[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
      }
    }
    e.prev = j.value("prev", "");
    e.hash = j.value("hash", "");
    // The hash holds when the content, written again as every writer writes
    // it, hashes to it: an entry edited, even by a letter, does not.
    p.hash_holds = !e.hash.empty() && sha256_hex(dumped(content_of(e))) == e.hash;
    return p;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

}  // namespace crew
