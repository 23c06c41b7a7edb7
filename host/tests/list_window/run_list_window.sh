#!/usr/bin/env bash
# The workspace list in the real window: a new case typed while the storage is full is stored by
# the retry once space is freed and is back after a restart; a backup with a value nested too
# deep is refused with its reason, and a list stored with one is read without it and written again.
# Usage: run_list_window.sh <probe program> <folder of the probe scripts> <folder of these scripts>
set -euo pipefail
program=$1 helpers=$2 scripts=$3
source "$(dirname "$0")/../window/window_env.sh"
work=$window_work

run() { window_probe 120 "$program" "$2" "$helpers/page_helpers.js" "$scripts/$1"; }  # run <script> <result file>

run liste_pleine.js "$work/full"
window_expect "$work/full" '["Échec — réessai…","Stockage plein : les dernières saisies ne sont pas enregistrées. Exportez une sauvegarde (Paramètres), puis effacez d'"'"'anciens dossiers.",null,"Sauvegardé localement","Affaire nouvelle : relancer le client pour son relevé",true,"Données enregistrées localement"]'
run liste_relue.js "$work/again"
window_expect "$work/again" '["01/03/2025","Affaire nouvelle : relancer le client pour son relevé","Sauvegardé localement"]'
echo "ok   a new case typed in a full storage says so, is stored by the retry once space is freed, and is back after a restart"

# A profile of its own for the second case.
export XDG_DATA_HOME=$work/second/data XDG_CACHE_HOME=$work/second/cache
mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
refus='[false,"Restauration impossible : le fichier contient des données imbriquées sur plus de 64 niveaux. Les données actuelles sont conservées."]'
TALVERA_TEST_PROBE_START_SCRIPT=$scripts/plante_liste.js run restauration_profonde.js "$work/deep"
window_expect "$work/deep" "[$refus,$refus,true,\"liste stockée\",\"Sauvegardé localement\",\"liste stockée puis modifiée\",\"Données enregistrées localement\"]"
run restauration_relue.js "$work/deep_again"
window_expect "$work/deep_again" '["liste stockée puis modifiée","Sauvegardé localement"]'
echo "ok   a backup nested too deep is refused with its reason; a list stored with a deep value is read without it and written again"
