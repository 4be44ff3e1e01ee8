/*
 * Pairs the records of two lists in two ways. match_records keeps file order: it collects pairs of
 * equal records, then walks the gaps between them to give the changed, removed and added ones.
 * match_employees ignores order: it pairs records with equal fields, then tries one key after
 * another on those left. Its to_b and b_taken mark what is already paired, so a later key cannot
 * undo an earlier pairing.
 */
#include "data/record_match.h"

#include <algorithm>
#include <functional>
#include <map>

namespace crew {

namespace {

// Strips spaces only, not tabs. A field of nothing but spaces gives an empty string, which the
// keys below treat as no key.
std::string trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// Changes only a to z; other bytes, accented letters among them, stay as they are.
std::string upper(std::string s) {
  for (char& ch : s) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return s;
}

}  // namespace

std::vector<std::pair<long, long>> match_records(const std::vector<std::string>& a,
                                                 const std::vector<std::string>& b) {
  std::vector<std::pair<long, long>> out;
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  std::vector<std::pair<long, long>> same;  // pairs of equal records, in order
  // The records alike at the start and at the end belong to the longest
  // common run: only those between them are matched the long way (a save
  // changes a record or two of hundreds).
  std::size_t head = 0;
  while (head < n && head < m && a[head] == b[head]) {
    same.emplace_back(static_cast<long>(head), static_cast<long>(head));
    ++head;
  }
  // The tail may only use what the head left, so no record is paired twice: for a = X X and b = X
  // the head takes one pair and the tail none.
  std::size_t tail = 0;
  while (tail < n - head && tail < m - head && a[n - 1 - tail] == b[m - 1 - tail]) ++tail;
  const std::size_t n_mid = n - head - tail;
  const std::size_t m_mid = m - head - tail;
  // The table grows with the product of the two middle parts, so this bounds time and memory; 2000
  // by 2000 records is just within it.
  if (n_mid * m_mid <= 4000000) {
    std::vector<std::vector<int>> lcs(n_mid + 1, std::vector<int>(m_mid + 1, 0));
    // lcs[i][j] is the length of the longest common run from i and j to the end of the middle
    // parts. Cells depend on those at i + 1 and j + 1, so the filling goes backwards from the last
    // row and column, which stay 0.
    for (std::size_t i = n_mid; i-- > 0;) {
      for (std::size_t j = m_mid; j-- > 0;) {
        lcs[i][j] = a[head + i] == b[head + j] ? lcs[i + 1][j + 1] + 1
                                               : std::max(lcs[i + 1][j], lcs[i][j + 1]);
      }
    }
    std::size_t i = 0, j = 0;
    // Follows one longest run forward: equal records are taken, otherwise the step goes to the
    // side that keeps the greater length. On a tie the record of a is skipped.
    while (i < n_mid && j < m_mid) {
      if (a[head + i] == b[head + j]) {
        same.emplace_back(static_cast<long>(head + i++), static_cast<long>(head + j++));
      } else if (lcs[i + 1][j] >= lcs[i][j + 1]) {
        ++i;
      } else {
        ++j;
      }
    }
  } else {
    // Too many to match: record by record.
    for (std::size_t i = 0; i < std::min(n_mid, m_mid); ++i) {
      if (a[head + i] == b[head + i]) {
        same.emplace_back(static_cast<long>(head + i), static_cast<long>(head + i));
      }
    }
  }
  // t counts down so that these pairs too come in ascending order, which the walk over same relies
  // on.
  for (std::size_t t = tail; t-- > 0;) {
    same.emplace_back(static_cast<long>(n - 1 - t), static_cast<long>(m - 1 - t));
  }
  // A closing pair past both ends makes the loop give out the records after the last equal pair.
  // It is not given out itself, because its si is n.
  same.emplace_back(static_cast<long>(n), static_cast<long>(m));
  long i = 0, j = 0;
  for (const auto& [si, sj] : same) {
    while (i < si || j < sj) {
      // Both sides advance together while both have records in the gap, then -1 stands for the
      // shorter one: two records of a against one of b give (i, j) and (i + 1, -1).
      out.emplace_back(i < si ? i++ : -1, j < sj ? j++ : -1);
    }
    if (si < static_cast<long>(n)) out.emplace_back(i++, j++);
  }
  return out;
}

std::vector<long> match_employees(const std::vector<std::string>& a,
                                  const std::vector<std::string>& b, const RecordLayout& layout) {
  std::vector<long> to_b(a.size(), -1);
  std::vector<bool> b_taken(b.size(), false);
  int end = 0;
  for (int k = 1; k <= 8; ++k) end = std::max(end, layout.offset(k) + layout.width(k));
  const auto fields_part = [end](const std::string& r) {
    return r.substr(0, std::min(r.size(), static_cast<std::size_t>(end)));
  };
  // The same fields: each record of `b` once, in order.
  std::map<std::string, std::vector<long>> same;
  // The indexes go in from last to first, so back() and pop_back() below hand out the lowest one
  // first.
  for (long j = static_cast<long>(b.size()) - 1; j >= 0; --j) {
    same[fields_part(b[static_cast<std::size_t>(j)])].push_back(j);
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto it = same.find(fields_part(a[i]));
    // A list that has been used up stays in the map, so a third equal record of a against two in b
    // ends here and is left to the keys.
    if (it == same.end() || it->second.empty()) continue;
    to_b[i] = it->second.back();
    b_taken[static_cast<std::size_t>(to_b[i])] = true;
    it->second.pop_back();
  }
  using Key = std::function<std::string(const EmployeeRecord&)>;
  // The order matters, since an earlier key takes its pairs first. An empty string means no key
  // and is skipped when records are collected; seniority with name therefore gives one only if
  // both are filled in.
  const Key keys[] = {
      [](const EmployeeRecord& e) { return trimmed(e.emplnumber); },
      [](const EmployeeRecord& e) {
        const std::string s = trimmed(e.seniority);
        const std::string n = upper(trimmed(e.emplname));
        return s.empty() || n.empty() ? std::string() : s + " " + n;
      },
      [](const EmployeeRecord& e) { return upper(trimmed(e.emplname)); },
      [](const EmployeeRecord& e) { return trimmed(e.seniority); },
  };
  for (const Key& key : keys) {
    // The key's records on each side, of those left; a key that names more
    // than one on either side pairs none.
    std::map<std::string, std::pair<std::vector<long>, std::vector<long>>> by_key;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (to_b[i] >= 0) continue;
      if (std::string k = key(layout.fields_of(a[i])); !k.empty()) {
        by_key[k].first.push_back(static_cast<long>(i));
      }
    }
    for (std::size_t j = 0; j < b.size(); ++j) {
      if (b_taken[j]) continue;
      if (std::string k = key(layout.fields_of(b[j])); !k.empty()) {
        by_key[k].second.push_back(static_cast<long>(j));
      }
    }
    for (const auto& [k, sides] : by_key) {
      // Records passed over here stay unpaired for now, and a later key may still tell them apart.
      if (sides.first.size() != 1 || sides.second.size() != 1) continue;
      to_b[static_cast<std::size_t>(sides.first[0])] = sides.second[0];
      b_taken[static_cast<std::size_t>(sides.second[0])] = true;
    }
  }
  return to_b;
}

}  // namespace crew
