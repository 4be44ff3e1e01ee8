/*
 * Passes a data fault to the fatal stop, its place rendered as text.
 */
#include "shell/data_stop.h"

#include "platform/fatal_stop.h"

namespace crew {

void data_stop(const DataFault& fault) { fatal_stop(fault.error, fault.file, fault.where.text()); }

}  // namespace crew
