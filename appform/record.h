// The file "QX_BBS.APP": the thirteen answers as one fixed-size record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "appform/machine.h"

namespace zp {

// A length byte, then the capacity's bytes: the answer, then zeros.
template <std::size_t Capacity>
struct FieldString {
  std::uint8_t length;
  std::uint8_t chars[Capacity];
};

struct ApplicationRecord {
  FieldString<255> BbsName;
  FieldString<255> SpecialisedTo;
  FieldString<5> NumberOfNodes;
  FieldString<40> NodeNumbers[5];
  FieldString<255> OtherDistSites;
  FieldString<30> Country;
  FieldString<30> City;
  FieldString<255> WhereKnown;
  FieldString<255> Other;
};

static_assert(sizeof(ApplicationRecord) == 1553);
static_assert(offsetof(ApplicationRecord, SpecialisedTo) == 256);
static_assert(offsetof(ApplicationRecord, NumberOfNodes) == 512);
static_assert(offsetof(ApplicationRecord, NodeNumbers) == 518);
static_assert(offsetof(ApplicationRecord, OtherDistSites) == 723);
static_assert(offsetof(ApplicationRecord, Country) == 979);
static_assert(offsetof(ApplicationRecord, City) == 1010);
static_assert(offsetof(ApplicationRecord, WhereKnown) == 1041);
static_assert(offsetof(ApplicationRecord, Other) == 1297);

inline constexpr char kApplicationFileName[] = "QX_BBS.APP";

// Stores the answer cut to the field's capacity; the rest stays zero.
template <std::size_t Capacity>
void StoreAnswer(FieldString<Capacity>& field, const std::string& answer) {
  std::size_t length = answer.size() < Capacity ? answer.size() : Capacity;
  field = {};
  field.length = static_cast<std::uint8_t>(length);
  for (std::size_t i = 0; i < length; ++i) field.chars[i] = static_cast<std::uint8_t>(answer[i]);
}

// Writes the record as "QX_BBS.APP" in the current directory, replacing an
// earlier one whole or not at all. Returns why it failed, or "" when saved.
std::string SaveApplicationRecord(FormMachine& machine, const ApplicationRecord& record);

}  // namespace zp
