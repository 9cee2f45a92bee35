/*
 * Replaces chosen fields of a header section by splicing: the section is parsed into views of its
 * fields, the changes are sorted by field number, and the bytes between changed fields are copied
 * over as they stand. The result is then parsed again and compared field by field, so new bytes
 * that upset the structure give an error instead of a damaged header.
 */
#include "taliro/edit/header_edit.h"

#include <algorithm>

#include "core/container_format.h"
#include "core/parsed_recording.h"

namespace taliro::tools {
namespace {

// The views point into headerSection itself, and editHeaderSection depends on that to work out
// byte offsets, so the section must outlive them.
Result<std::vector<std::string_view>> allFields(std::string_view headerSection) {
  auto header = core::Header::of(headerSection);
  if (!header) return makeError("the header cannot be read: " + header.error().describe());
  std::vector<std::string_view> fields;
  for (int number = 1; number <= header->fieldCount(); ++number) fields.push_back(*header->field(number));
  if (fields.size() < static_cast<std::size_t>(core::headerFieldCount)) {
    return makeError("the header holds " + std::to_string(fields.size()) + " of its " +
                     std::to_string(core::headerFieldCount) + " fields; only a whole header can be edited");
  }
  return fields;
}

// The edited section read back: the same number of fields, each the new bytes or the old ones, and no
// section marker that would cut the recording somewhere else.
bool readsBack(std::string_view edited, const std::vector<std::string_view>& before,
               const std::vector<FieldChange>& changes) {
  if (edited.find(core::sectionMarker) != std::string_view::npos) return false;
  auto after = allFields(edited);
  // A separator inside new bytes would split one field into two, which shows up here as a
  // different count.
  if (!after || after->size() != before.size()) return false;
  for (std::size_t i = 0; i < before.size(); ++i) {
    std::string_view expected = before[i];
    for (const FieldChange& change : changes) {
      if (static_cast<std::size_t>(change.field) == i + 1) expected = change.bytes;
    }
    if ((*after)[i] != expected) return false;
  }
  return true;
}

}  // namespace

Result<std::string> editHeaderSection(std::string_view headerSection,
                                      const std::vector<FieldChange>& changes) {
  auto fields = allFields(headerSection);
  if (!fields) return fields.error();
  std::vector<FieldChange> ordered = changes;
  // The splice only moves forward through the section, so changes must come in field order
  // whatever order the caller gave.
  std::sort(ordered.begin(), ordered.end(),
            [](const FieldChange& a, const FieldChange& b) { return a.field < b.field; });
  std::string edited;
  std::size_t copied = 0;
  for (const FieldChange& change : ordered) {
    if (change.field < 1 || change.field > core::headerFieldCount) {
      return makeError("header field " + std::to_string(change.field) + " does not exist");
    }
    const std::string_view old = (*fields)[static_cast<std::size_t>(change.field - 1)];
    const auto start = static_cast<std::size_t>(old.data() - headerSection.data());
    // After a change, copied stands at the end of the old field. With a field at offset 10 of 5
    // bytes it is 15, so a second change of that field starts at 10 and is refused.
    if (start < copied)
      return makeError("header field " + std::to_string(change.field) + " is changed twice");
    edited.append(headerSection.substr(copied, start - copied));
    edited.append(change.bytes);
    copied = start + old.size();
  }
  // With no changes this copies the whole section.
  edited.append(headerSection.substr(copied));
  if (!readsBack(edited, *fields, ordered))
    return makeError("the changed header would not read back as written");
  return edited;
}

}  // namespace taliro::tools
