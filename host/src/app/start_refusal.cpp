/*
 * Builds the French texts shown when the program refuses to start, and the English cause for a
 * held profile. Each refusal pairs what is wrong with what to do, and the functions only format:
 * they neither look at the disk nor show anything.
 */
#include "app/start_refusal.hpp"

namespace talvera::app {
namespace {

// One helper for all the texts, so the dialog and the error output name the same path.
std::string lockFile(const std::filesystem::path& profile) { return (profile / "instance.lock").string(); }

}  // namespace

StartRefusal profileHeldRefusal(const std::filesystem::path& profile) {
  return {"Le dossier de données de Talvera est utilisé par un autre programme, et aucune fenêtre de Talvera ne "
          "répond.",
          "Fermez le programme qui tient le fichier " + lockFile(profile) +
              " (ou fermez la session puis rouvrez-la), puis relancez Talvera. Vos dossiers n'ont pas été "
              "touchés."};
}

// The system's reason goes last, after a blank line, so the instructions are read first.
StartRefusal profileRefusal(const std::filesystem::path& profile, std::string_view cause) {
  return {"Le dossier de données de Talvera (" + profile.string() + ") ne peut pas être utilisé.",
          "Vérifiez que ce dossier est à vous et accessible en écriture (un disque en lecture seule ou plein "
          "l'empêche), et que " +
              lockFile(profile) +
              " est un fichier ordinaire : un dossier ou un lien à sa place peut être supprimé sans perte de "
              "données. Relancez ensuite Talvera.\n\nDétail : " +
              std::string(cause)};
}

// Names no folder or file, since the cause may have nothing to do with the profile.
StartRefusal otherStartRefusal(std::string_view cause) {
  return {"Talvera n'a pas pu démarrer.",
          "Relancez Talvera ; si cela se reproduit, réinstallez-le. Vos dossiers n'ont pas été touchés.\n\nDétail : " +
              std::string(cause)};
}

std::string profileHeldCause(const std::filesystem::path& profile) {
  return "another process holds " + lockFile(profile) + " and no Talvera window answers";
}

}  // namespace talvera::app
