#!/usr/bin/env bash
# The case panel in the real window: a period typed in a new case is still there after the
# program is closed and started again (the window's own storage profile).
# Usage: run_case_window.sh <probe program> <folder of the probe scripts>
set -euo pipefail
program=$1 scripts=$2
source "$(dirname "$0")/../window/window_env.sh"
work=$window_work

run() { window_probe 90 "$program" "$2" "$scripts/page_helpers.js" "$scripts/$1"; }  # run <script> <result file>

run case_type.js "$work/first"
window_expect "$work/first" '[true,"01/01/2022","12","Sauvegardé localement"]'
run case_read.js "$work/second"
window_expect "$work/second" '["01/03/2025","01/01/2022","31/12/2022","Fenêtre","12"]'
echo "ok   a period typed in a new case is back after the program was closed and started again"

run storage_full.js "$work/full"
window_expect "$work/full" '["Échec — réessai…","Stockage plein : les dernières saisies ne sont pas enregistrées. Exportez une sauvegarde (Paramètres), puis effacez d'"'"'anciens dossiers.",true,"Relancer le client pour le relevé d'"'"'information de 2023","Sauvegardé","Données enregistrées localement","Relancer le client pour le relevé d'"'"'information de 2023"]'
echo "ok   a full storage is told in the header, damages nothing, and the retry saves the case once space is freed"
