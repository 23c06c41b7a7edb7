#!/usr/bin/env bash
# Signs an installer with minisign and writes the update manifest latest.json for it: the Windows
# installer (default), or with -p linux the Debian package that `make package` builds.
#
#   scripts/publish-update.sh -k <minisign secret key> -u <https download address of the installer>
#                             [-p windows|linux] [-n <release notes>] [-o <output folder>] <installer file> <version>
#
# Writes <output folder>/latest.json (default: the installer's folder) and the signature file
# <installer file>.minisig. The signature's trusted comment names the release: "version:" the
# version and "file:" the product and target (Talvera-windows-x86_64 or Talvera-linux-x86_64, and
# the installer's extension); the program installs the file only as that release. Upload the
# installer to the download address and latest.json to the
# address the program was built with (TALVERA_UPDATER_ENDPOINT). The secret key must be the one
# whose public key the program was built with (TALVERA_UPDATER_PUBLIC_KEY); minisign asks for its
# password when it has one.
set -euo pipefail

usage() {
  sed -n '5,6p' "$0" >&2
  exit 2
}

secret_key="" url="" notes="" output="" platform=windows
while getopts "k:u:p:n:o:" option; do
  case $option in
    p) platform=$OPTARG ;;
    k) secret_key=$OPTARG ;;
    u) url=$OPTARG ;;
    n) notes=$OPTARG ;;
    o) output=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[[ $# -eq 2 && -n $secret_key && -n $url ]] || usage
installer=$1
version=${2#"${2%%[!v]*}"}  # leading "v"s dropped

# The program's own rules: no empty identifier, no leading zero in a numeric pre-release one.
# No build metadata ("+..."): two builds of one version would be the same release to the program.
number='(0|[1-9][0-9]*)'
pre_id='(0|[1-9][0-9]*|[0-9]*[A-Za-z-][0-9A-Za-z-]*)'
semver="^$number\.$number\.$number(-$pre_id(\.$pre_id)*)?\$"
[[ $version != *+* ]] || { echo "publish-update: '$2' carries build metadata; publish a new version instead" >&2; exit 1; }
[[ $version =~ $semver ]] || { echo "publish-update: '$2' is not a semantic version" >&2; exit 1; }
[[ $url == https://* ]] || { echo "publish-update: the download address must use https" >&2; exit 1; }
[[ -f $installer ]] || { echo "publish-update: no installer file '$installer'" >&2; exit 1; }
[[ -f $secret_key ]] || { echo "publish-update: no secret key file '$secret_key'" >&2; exit 1; }
output=${output:-$(dirname "$installer")}
mkdir -p "$output"

# JSON string of $1: backslash, quotation mark and control characters escaped.
json_string() {
  local text=$1 escaped="" char i code
  for ((i = 0; i < ${#text}; i++)); do
    char=${text:i:1}
    case $char in
      '\') escaped+='\\' ;;
      '"') escaped+='\"' ;;
      $'\n') escaped+='\n' ;;
      $'\r') escaped+='\r' ;;
      $'\t') escaped+='\t' ;;
      *)
        printf -v code '%d' "'$char"
        if ((code >= 0 && code < 32)); then printf -v char '\\u%04x' "$code"; fi
        escaped+=$char
        ;;
    esac
  done
  printf '"%s"' "$escaped"
}

product=Talvera
case $platform in
  windows) target=windows-x86_64 kind=nsis ;;
  linux)
    target=linux-x86_64 kind=deb
    # The program installs only what it recognises as a Debian package.
    [[ $(head -c 21 "$installer") == $'!<arch>\ndebian-binary' ]] \
      || { echo "publish-update: '$installer' is not a Debian package" >&2; exit 1; }
    ;;
  *) usage ;;
esac
base=$(basename "$installer")
extension=${base##*.}
# The program installs a file only under the name signed for it, with the installer's own
# extension: .exe, .msi or .zip for Windows, .deb for Linux.
case $platform:$extension in
  windows:exe | windows:msi | windows:zip | linux:deb) ;;
  *) echo "publish-update: '$installer' must end in .exe, .msi or .zip (windows) or .deb (linux)" >&2; exit 1 ;;
esac
signed_file="$product-$target.$extension"
signature_file="$installer.minisig"
minisign -S -s "$secret_key" -m "$installer" -x "$signature_file" \
  -t "timestamp:$(date +%s)	file:$signed_file	version:$version" >&2
signature=$(base64 -w0 "$signature_file")
pub_date=$(date -u +%Y-%m-%dT%H:%M:%SZ)

entry="{ \"url\": $(json_string "$url"), \"signature\": \"$signature\" }"
cat > "$output/latest.json" <<JSON
{
  "version": $(json_string "$version"),
  "notes": $(json_string "$notes"),
  "pub_date": "$pub_date",
  "platforms": {
    "$target-$kind": $entry,
    "$target": $entry
  }
}
JSON
echo "publish-update: wrote $output/latest.json and $signature_file" >&2
