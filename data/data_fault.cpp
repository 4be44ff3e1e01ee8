/*
 * Joins a fault's error, opened file and place into one text.
 */
#include "data/data_fault.h"

#include "platform/fatal_stop.h"

namespace crew {

std::string DataFault::message() const { return fault_message(error, file, where.text()); }

}  // namespace crew
