#include "appform/record.h"

#include "appform/disk.h"

namespace zp {

std::string SaveApplicationRecord(const ApplicationRecord& record) {
  return ReplaceFile(kApplicationFileName, &record, sizeof record);
}

}  // namespace zp
