#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace crew {

// One job of JOBLIST.INF.
struct Job {
  std::string jobbracket;
  std::string jobdescription;
  std::string basewage;  // dollars and cents as text, such as "4.50"
  bool operator==(const Job&) const = default;
};

// The table `jobtable`: job slots 0 to 100, a job's number is its slot. Slot 0
// exists (a job file may name job 0) but no list shows it.
class JobTable {
 public:
  static constexpr int kMaxJob = 100;

  // Job j (0..100). Any other j ends the program with "Subscript out of range".
  const Job& job(int j) const;
  void set(int j, Job job);
  // Job j, or an empty job (empty texts, wage 0) for a number outside 0..100:
  // for listings that print what a job number names without stopping.
  const Job& job_or_empty(int j) const;

  // True when j is a slot of the table (0..100).
  static bool has_slot(int j) { return j >= 0 && j <= kMaxJob; }

  std::int16_t jobcount = 0;

 private:
  // Held on the heap, so that a table moves at the cost of a pointer.
  std::vector<Job> jobs_ = std::vector<Job>(kMaxJob + 1);
};

}  // namespace crew
