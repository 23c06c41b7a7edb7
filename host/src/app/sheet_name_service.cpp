/*
 * Carries the sheet's name from a bridge call to whoever takes it next, through a SheetName
 * guarded by a mutex.
 */
#include "app/sheet_name_service.hpp"

#include "app/sheet_file_name.hpp"

namespace talvera::app {

void SheetName::set(std::string name) {
  const std::lock_guard lock(mutex_);
  name_ = std::move(name);
}

std::string SheetName::take() {
  const std::lock_guard lock(mutex_);
  std::string name = name_.empty() ? sheetBaseName("") : std::move(name_);
  // A moved-from string has an unspecified value; clearing it makes the next take() return the
  // fallback.
  name_.clear();
  return name;
}

Result<bridge::Json> SheetNameService::call(std::string_view operation, bridge::CallContext& context) {
  if (operation != "nommer") return fail("unknown operation fiche|" + std::string(operation));
  const auto value = context.args().find("nom");
  if (value == context.args().end() || !value->is_string()) {
    return fail(ErrorCause::BadArgument, "invalid argument `nom`: expected a text");
  }
  // An unsuitable text is not an error: "fiche" is stored.
  name_->set(sheetBaseName(value->get<std::string>()));
  return bridge::Json(nullptr);
}

}  // namespace talvera::app
