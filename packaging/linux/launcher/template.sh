# shellcheck shell=sh disable=SC2034,SC2154 # its variables are set and read across tervix and its parts
# Part of the launcher (sourced by tervix): the account's prefix copied from the machine's
# template, when the template can be copied.

# The machine's template of the prefix, made by the package (make-wine-template): a first
# start copies from it what is the user's own and links the rest.
template=${TERVIX_TEMPLATE:-/var/lib/tervix/wine-template}
case $template in /*) ;; *) template=$PWD/$template ;; esac
# What a first start writes, measured with Wine 8 (Debian 12): the copy, as much as the
# template's own files (4.5 MB, 2.9 MB of it the registry), which the trainer's start leaves
# as it was (4.5 MB in the home after the window closed). Asked for beside the copy, as the
# safety margin: the registry once more, which Wine's server writes anew beside the old
# files as it saves, and the log's 1 MB; 8.4 MB against the 4.5 MB written, a factor of 1.9.
log_margin_kb=1024
# The user whose name the template's registry and user folder carry.
template_user_record=.tervix-template-user

# Whether the machine's template can be copied: whole, readable, of this Wine. Says why not.
template_usable() {
  if [ ! -f "$template/$record" ]; then
    template_why="нет образца папки Wine $template"
  elif ! recorded_wine "$template"; then
    template_why="образец $template сделан для другой версии Wine ($(cat "$template/$record" 2>/dev/null)), не для $wine_version"
  elif ! wine_inf_current "$template"; then
    template_why="образец $template сделан до обновления Wine (его wine.inf новее)"
  elif ! [ -r "$template/system.reg" ] || ! registry_written "$template" || ! [ -d "$template/drive_c/users" ]; then
    template_why="образец $template не полон"
  else
    return 0
  fi
  return 1
}

# The prefix from the machine's template, a copy of the user's own: the template's files are
# the registry, the user folders, the drives and some 200 kB of Wine's small files, and links
# to Wine's installed files for the rest, which stay links. Copied, the prefix needs nothing
# of the template afterwards (a template made anew, or removed, leaves it whole). The
# registry and the user folder are renamed from the template's user to this one.
from_template() {  # keep-user-folder (yes or no)
  remove_leftovers
  # (-l: the registry is counted twice, once in the template and once on its own.)
  check_space "для папки Wine" $(($(du -skcl "$template" "$template"/*.reg | tail -n 1 | cut -f1) + log_margin_kb))
  new_work
  if ! cp -a --no-preserve=ownership "$template/drive_c" "$template/dosdevices" "$template"/*.reg \
    "$template/.update-timestamp" "$work/" 2>>"$log"; then
    rm -rf "$work"
    work=
    return 1
  fi
  made_as=$(cat "$template/$template_user_record" 2>/dev/null || true)
  user=$(id -un)
  # Names as the registry writes them (no escapes) are renamed; Wine makes the folder of
  # any other name itself.
  if [ -n "$made_as" ] && [ "$made_as" != "$user" ] && [ -d "$work/drive_c/users/$made_as" ] &&
    ! printf '%s\n%s\n' "$made_as" "$user" | grep -q '[^A-Za-z0-9._-]'; then
    mv "$work/drive_c/users/$made_as" "$work/drive_c/users/$user" &&
      sed -i -e "s/\\\\\\\\users\\\\\\\\$made_as\([\\\\\"]\)/\\\\\\\\users\\\\\\\\$user\1/g" \
        -e "s/^\"USERNAME\"=\"$made_as\"\$/\"USERNAME\"=\"$user\"/" "$work"/*.reg ||
      cannot_write "$work"
  fi
  [ ! -d "$work/drive_c/users/$user" ] || point_user_folders "$work/drive_c/users/$user" all ||
    cannot_write "$work/drive_c/users/$user"
  printf '%s\n' "$wine_version" >"$work/$record" && : >"$work/$linked_mark" && : >"$work/$user_folders_mark" ||
    cannot_write "$work"
  place_work "$1"
}

# Wine's user folders of the account (Desktop, Documents, ...), each a link to the account's
# own folder of that kind, as Wine makes them for a new prefix: the folder that the desktop's
# settings (user-dirs.dirs) or the usual name give, when it is there, the home otherwise.
# The template's are empty folders; a folder that holds files stays as it is.
user_folders="Desktop:DESKTOP Documents:DOCUMENTS Downloads:DOWNLOAD Music:MUSIC Pictures:PICTURES
Videos:VIDEOS AppData/Roaming/Microsoft/Windows/Templates:TEMPLATES"
# The prefix's user folders point into the account's home once this mark is there.
user_folders_mark=.tervix-user-folders
home_folder() {  # key usual-name
  dir=
  [ ! -r "$user_dirs" ] || dir=$(sed -n "s/^XDG_$1_DIR=\"\(.*\)\"\$/\1/p" "$user_dirs" 2>/dev/null | tail -n 1)
  # shellcheck disable=SC2016 # user-dirs.dirs writes $HOME as it is
  case $dir in '$HOME'*) dir=$HOME${dir#'$HOME'} ;; /*) ;; *) dir=$HOME/$2 ;; esac
  [ -d "$dir" ] || dir=$HOME
  echo "$dir"
}
point_user_folders() {  # user-folder all|outside: every one, or those whose link leaves the home
  user_dirs=${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs
  for entry in $user_folders; do
    place=$1/${entry%:*}
    [ -d "${place%/*}" ] || continue
    if [ -L "$place" ]; then
      if [ "$2" = outside ]; then
        case $(readlink "$place") in "$HOME" | "$HOME"/*) continue ;; esac
      fi
      rm -f "$place" || return 1
    elif [ -d "$place" ]; then
      rmdir "$place" 2>/dev/null || continue
    fi
    ln -s "$(home_folder "${entry#*:}" "${place##*/}")" "$place" || return 1
  done
}
# A prefix copied from the template of an earlier version has its user folders pointing
# into the template maker's scratch folder, long gone: pointed into the home once.
mend_user_folders() {
  [ ! -f "$prefix/$user_folders_mark" ] || return 0
  user_folder=$prefix/drive_c/users/$(id -un)
  [ ! -d "$user_folder" ] || point_user_folders "$user_folder" outside || return 0
  : >"$prefix/$user_folders_mark" 2>/dev/null || true
}
