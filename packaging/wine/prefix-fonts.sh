# Sourced by tools/wine-env and by the Linux launcher (POSIX sh): the fonts of a Wine prefix
# for Tervix. Debian's Wine does not search its own font folder, so its fonts are copied into
# the prefix: without them the title bar's buttons show letters and the dialog font is wider
# than on Windows. The bitmap face "MS Sans Serif" among them has no size beyond the one
# 144 dpi asks for, so that above 144 dpi the dialog units stopped growing and the labels
# stayed their 144-dpi size while the display font grew out of them. Above 144 dpi its files
# are left out, and the substitute of dialog-font.reg, Tahoma, stands in at the size asked.

# Wine's bitmap "MS Sans Serif" files, by the names fonts-wine gives them.
tervix_is_bitmap_dialog_font() {  # file name
  case $1 in
    sserif*.fon | ssee*.fon | ssef*.fon | ms_sans_serif.ttf) return 0 ;;
  esac
  return 1
}

# The largest resolution, in pixels per inch, that the bitmap face has the dialog font's size
# for.
tervix_bitmap_dialog_font_dpi=144

# The lines after a key's own that tervix_reg_dword reads for its values.
tervix_reg_lines=400

# A REG_DWORD value of a Wine registry file, in decimal, or nothing. The key is given as the
# file writes it, with doubled backslashes.
tervix_reg_dword() {  # file key value_name
  # grep finds the key's lines in the registry file of some MB at once; awk then reads only
  # those and the values after them (a key holds far fewer than tervix_reg_lines).
  tervix_hex=$(grep -F -A "$tervix_reg_lines" -- "[$2]" "$1" 2>/dev/null |
    TERVIX_REG_KEY="[$2]" TERVIX_REG_VALUE="\"$3\"=dword:" awk '
    BEGIN { key = ENVIRON["TERVIX_REG_KEY"]; value = ENVIRON["TERVIX_REG_VALUE"] }
    /^\[/ { inside = (index($0, key " ") == 1 || $0 == key) }
    inside && index($0, value) == 1 { print substr($0, length(value) + 1); exit }
  ' || true)
  case $tervix_hex in
    '' | *[!0-9a-fA-F]*) return 0 ;;
  esac
  printf '%d\n' "0x$tervix_hex"
}

# The prefix's resolution as its registry files hold it: the user's setting, else the
# machine's, else 96. The files are the ones the last wineserver wrote.
tervix_prefix_dpi() {  # prefix
  tervix_dpi=$(tervix_reg_dword "$1/user.reg" 'Control Panel\\Desktop' LogPixels)
  [ -n "$tervix_dpi" ] || tervix_dpi=$(tervix_reg_dword "$1/system.reg" \
    'System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts' LogPixels)
  echo "${tervix_dpi:-96}"
}

# Copies Wine's fonts into the prefix's Fonts folder, the bitmap "MS Sans Serif" only up to
# 144 dpi; above, it removes copies made at a lower resolution.
tervix_place_prefix_fonts() {  # wine_fonts_dir prefix dpi
  tervix_fonts=$2/drive_c/windows/Fonts
  [ -d "$1" ] && [ -d "$tervix_fonts" ] || return 0
  for tervix_font in "$1"/*; do
    tervix_name=${tervix_font##*/}
    if tervix_is_bitmap_dialog_font "$tervix_name" && [ "$3" -gt "$tervix_bitmap_dialog_font_dpi" ]; then
      rm -f "$tervix_fonts/$tervix_name"
    elif [ ! -e "$tervix_fonts/$tervix_name" ]; then
      cp "$tervix_font" "$tervix_fonts/" || return 1
    fi
  done
  return 0
}

# Whether the substitute of dialog-font.reg is in the prefix's registry already.
tervix_dialog_font_registered() {  # prefix
  grep -qF '"MS Sans Serif"="Tahoma"' "$1/system.reg" 2>/dev/null
}
