/*
 * Saves the record's bytes as they lie in memory, unused ones included.
 */
#include "appform/record.h"

namespace zp {

std::string SaveApplicationRecord(FormMachine& machine, const ApplicationRecord& record) {
  return machine.SaveFile(kApplicationFileName, &record, sizeof record);
}

}  // namespace zp
