#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_fault.h"
#include "data/job_table.h"
#include "data/order_table.h"

namespace crew {

// The employee and the job sorts: order tables made through `indexsort`,
// the tables themselves never reordered.

// More records than the order tables hold (500) cannot be sorted: "Subscript
// out of range" naming the record file; nullopt for 500 or fewer.
std::optional<DataFault> employee_count_fault(std::int64_t count, std::string_view file);

// `emplorder` positions 1 to keys.size() in the order of the keys (record n's
// key at keys[n - 1]): texts compared over the shorter length, ascending.
// REQUIRES: at most 500 keys.
void order_employees(std::vector<std::string> keys, EmplOrder& emplorder);

// A base wage in cents: numeric value times 100 plus one half, rounded down.
// 327.675 and above (or below -327.685) is "Overflow", naming the job.
DataResult<std::int16_t> wage_cents(std::string_view basewage, int job);

// `joborder` positions 1 to `jobcount` by base wage, high to low; the first
// wage that overflows is the fault.
std::optional<DataFault> order_jobs_by_wage(const JobTable& jobs, JobOrder& joborder);

// `joborder` positions 1 to `jobcount` by description, compared in full, ascending.
void order_jobs_by_description(const JobTable& jobs, JobOrder& joborder);

}  // namespace crew
