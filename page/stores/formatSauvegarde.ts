// The backup file's name and version, "talvera-portable" version 1: the full backup of the
// settings dialog and the archive of the dossiers list are both of this format.
export const FORMAT_SAUVEGARDE = 'talvera-portable'
export const VERSION_SAUVEGARDE = 1
