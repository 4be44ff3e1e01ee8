/*
 * Fills order tables for employees and jobs. Each sort first numbers positions 1 to count in file
 * order, then has indexsort arrange them by a separate array of keys. employee_count_fault tells
 * beforehand whether a count keeps to the limit order_employees requires. Wage keys come from
 * wage_cents, which can fail, so only the wage sort returns a fault.
 */
#include "data/sorts.h"

#include <cmath>
#include <span>

#include "data/index_sort.h"
#include "data/numeric.h"

namespace crew {

std::optional<DataFault> employee_count_fault(std::int64_t count, std::string_view file) {
  if (count > EmplOrder::kPositions) {
    return DataFault{
        "Subscript out of range", std::string(file),
        std::to_string(count) + " records, more than " + std::to_string(EmplOrder::kPositions)};
  }
  return std::nullopt;
}

void order_employees(std::vector<std::string> keys, EmplOrder& emplorder) {
  const int count = static_cast<int>(keys.size());
  std::span<std::int16_t> order = emplorder.first(count);
  for (int n = 1; n <= count; ++n) emplorder.set(n, static_cast<std::int16_t>(n));
  // The keys are made once; the sort moves views of them.
  std::vector<std::string_view> views(keys.begin(), keys.end());
  // The views point into keys, which must stay unchanged until the sort returns. The last argument
  // is 0 for ascending order; the wage sort passes 1 for high to low.
  indexsort(kTextShorter, count, std::span<std::string_view>(views), order, 0);
}

DataResult<std::int16_t> wage_cents(std::string_view basewage, int job) {
  const double cents = std::floor(numeric_value(basewage) * 100.0 + 0.5);
  // The negated test also catches a value that is not a number, for which both comparisons are
  // false. It has to come before the cast, which is undefined outside this range: 327.67 gives
  // 32767 and fits, 327.68 does not.
  if (!(cents >= -32768.0 && cents <= 32767.0)) {
    return DataFault{"Overflow", "JOBLIST.INF",
                     Place::job(job, {}, "base wage " + std::string(basewage))};
  }
  return static_cast<std::int16_t>(cents);
}

std::optional<DataFault> order_jobs_by_wage(const JobTable& jobs, JobOrder& joborder) {
  const int count = jobs.jobcount;
  std::span<std::int16_t> order = joborder.first(count);
  for (int j = 1; j <= count; ++j) joborder.set(j, static_cast<std::int16_t>(j));
  std::vector<std::int16_t> wagekeys(static_cast<std::size_t>(count));
  for (int j = 1; j <= count; ++j) {
    DataResult<std::int16_t> cents = wage_cents(jobs.job(j).basewage, j);
    // On a fault joborder is left in file order, since the numbering has run and the sort has not.
    if (!cents) return cents.fault();
    wagekeys[static_cast<std::size_t>(j - 1)] = *cents;
  }
  indexsort(kInt16Keys, count, std::span<std::int16_t>(wagekeys), order, 1);
  return std::nullopt;
}

void order_jobs_by_description(const JobTable& jobs, JobOrder& joborder) {
  const int count = jobs.jobcount;
  std::span<std::int16_t> order = joborder.first(count);
  for (int j = 1; j <= count; ++j) joborder.set(j, static_cast<std::int16_t>(j));
  std::vector<std::string> sortkeys(static_cast<std::size_t>(count));
  for (int j = 1; j <= count; ++j) {
    // Jobs count from 1 and keys from 0, so job j has its key at j - 1.
    sortkeys[static_cast<std::size_t>(j - 1)] = jobs.job(j).jobdescription;
  }
  indexsort(kTextFull, count, std::span<std::string>(sortkeys), order, 0);
}

}  // namespace crew
