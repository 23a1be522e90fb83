#!/usr/bin/env bash
# Cuts the font subset shipped in assets/Fonts/ from Debian's Noto Sans CJK (SC face):
# printable ASCII, and every CJK character and full-width mark found in the sources of
# model/ game/ app/ engine/, in the catalogue of texts (assets/lang/*.lang) and in
# assets/Fonts/extra-chars.txt.
# Developer tool: needs the Debian packages fonts-noto-cjk and python3-fonttools. Run it after
# adding texts with new characters (a test names the characters the font lacks).
set -euo pipefail
cd "$(dirname "$0")/.."

noto=/usr/share/fonts/opentype/noto
face=2  # NotoSansCJK-*.ttc: 0 JP, 1 KR, 2 SC, 3 TC, 4 HK
out=assets/Fonts
for f in "$noto/NotoSansCJK-Regular.ttc" "$noto/NotoSansCJK-Bold.ttc"; do
  [[ -r "$f" ]] || { echo "missing $f: apt-get install fonts-noto-cjk" >&2; exit 1; }
done
/usr/bin/python3 -c 'import fontTools.subset' 2>/dev/null ||
  { echo "missing fontTools: apt-get install python3-fonttools" >&2; exit 1; }

chars=$(mktemp)
trap 'rm -f "$chars"' EXIT
printf '%s' "$(printf "\\$(printf '%03o' 32)")" >"$chars"
for c in $(seq 33 126); do printf "\\$(printf '%03o' "$c")" >>"$chars"; done
{
  grep -rhoP '[\x{00b7}\x{00d7}\x{2010}-\x{206f}\x{3000}-\x{303f}\x{4e00}-\x{9fff}\x{ff00}-\x{ffef}]' \
    --include='*.h' --include='*.cpp' model game app engine 2>/dev/null || true
  grep -hv '^#' assets/lang/*.lang |
    grep -oP '[\x{00b7}\x{00d7}\x{2010}-\x{206f}\x{3000}-\x{303f}\x{4e00}-\x{9fff}\x{ff00}-\x{ffef}]' || true
  grep -v '^#' "$out/extra-chars.txt" |
    grep -oP '[\x{00b7}\x{00d7}\x{2010}-\x{206f}\x{3000}-\x{303f}\x{4e00}-\x{9fff}\x{ff00}-\x{ffef}]' || true
} | sort -u | tr -d '\n' >>"$chars"

for weight in Regular Bold; do
  /usr/bin/python3 -m fontTools.subset "$noto/NotoSansCJK-$weight.ttc" --font-number=$face \
    --text-file="$chars" --output-file="$out/NotoSansSC-$weight.otf" \
    --layout-features='kern,palt,vert' --no-hinting --desubroutinize --name-IDs='*' \
    --name-languages='*' --notdef-outline
done

# The licence travels with the font.
awk '/^License: SIL-1.1$/{n++} n==2 && /^License: GPL/{exit} n==2' \
  /usr/share/doc/fonts-noto-cjk/copyright | tail -n +2 | sed -e 's/^ //' -e 's/^\.$//' \
  >"$out/LICENSE-OFL.txt"
{
  echo "NotoSansSC-Regular.otf and NotoSansSC-Bold.otf are subsets of Noto Sans CJK SC"
  echo "(Debian package fonts-noto-cjk), cut by tools/make-font-subset.sh."
  echo "Copyright 2014-2021 Adobe (http://www.adobe.com/), licensed under the"
  echo "SIL Open Font License 1.1, reproduced in LICENSE-OFL.txt."
} >"$out/README.txt"
echo "characters: $(wc -m <"$chars")"; ls -l "$out"/*.otf
