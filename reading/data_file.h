#pragma once

#include "data/file_names.h"

namespace crew::reading {

using crew::data_file_named;
using crew::DataFile;
using crew::file_name;
using crew::kDataFiles;

}  // namespace crew::reading
