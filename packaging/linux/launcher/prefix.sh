# shellcheck shell=sh disable=SC2034,SC2154 # its variables are set and read across tervix and its parts
# Part of the launcher (sourced by tervix): the account's Wine prefix made ready for the
# start, copied from the machine's template (template.sh) or prepared by wineboot, under the
# preparation's lock (fd 9), in a work folder that is moved into place whole; Wine's files
# in it linked to the installed ones.

# Wine records in a prefix the time of the wine.inf it was made or updated from: a prefix
# of another one would be updated by the trainer's start, in a window of Wine's own.
wine_inf=${TERVIX_WINE_INF:-/usr/share/wine/wine.inf}
wine_fonts=/usr/share/wine/fonts
# The prefix as wineboot makes it takes this much more than Wine's own files, before those
# are replaced by links.
prefix_margin_kb=51200

record=.tervix-wine
# Whether a prefix records the Wine here, and the time of its wine.inf (or says nothing).
recorded_wine() {  # prefix
  recorded=
  read -r recorded 2>/dev/null <"$1/$record" || true
  [ "$recorded" = "$wine_version" ]
}
wine_inf_current() {  # prefix
  [ -f "$wine_inf" ] || return 0
  stamp=
  read -r stamp 2>/dev/null <"$1/.update-timestamp" || true
  stamp=${stamp%%[!0-9a-z]*}
  case $stamp in '' | disable) return 0 ;; esac
  [ "$stamp" = "$(stat -c %Y "$wine_inf")" ]
}
of_this_wine() { recorded_wine "$1" && wine_inf_current "$1"; }  # prefix
prefix_recorded() { of_this_wine "$prefix"; }
# The registry is on disk once Wine's server has written it: it does so every half minute
# while it runs, and when it ends. The dialog font's substitute is the preparation's last
# entry, so a registry file that holds it holds all of the preparation.
registry_written() { tervix_dialog_font_registered "$1" && grep -qx '#arch=win64' "$1/system.reg"; }
prefix_ready() { prefix_recorded && registry_written "$prefix"; }
# Wine's files in the prefix are links once this mark is there.
linked_mark=.tervix-linked
prefix_linked() { [ -f "$prefix/$linked_mark" ]; }

# Wine's folders of installed files: the Windows libraries, and Wine 5's beside them.
wine_dirs() {
  ls -d /usr/lib/*/wine /usr/lib64/wine /usr/lib/wine 2>/dev/null || true
}
check_space() {  # what needed-kB
  free_kb=$(df -Pk "$base" | awk 'NR == 2 { print $4 }')
  [ "$free_kb" -ge "$2" ] ||
    fail_with "$exit_no_space" "мало места в $base: $1 нужно $(($2 / 1024)) МБ свободного места, а свободно $((free_kb / 1024)) МБ.
После подготовки папка Wine займёт около 5 МБ, остальное место освободится."
}
# shellcheck disable=SC2046 # one folder a word
wine_files_kb() { du -skc $(wine_dirs) /dev/null 2>/dev/null | tail -n 1 | cut -f1; }

# A preparation interrupted by a signal leaves nothing behind; one killed outright leaves
# its folder under a temporary name, which the next preparation removes.
work=
clean_up() {
  close_preparing
  if [ -n "$work" ]; then
    WINEPREFIX=$work wineserver -k >/dev/null 2>&1 </dev/null || true
    rm -rf "$work"
  fi
}

# The work folders of starts killed outright, and the Wine they had started: a Wine process
# left running would make its folder again.
remove_leftovers() {
  for leftover in "$base"/wine.tervix-*; do
    # The name a prefix of an older launcher was prepared under, a link to it: ending a
    # server through it would end the prefix's own.
    if [ -L "$leftover" ]; then rm -f "$leftover"; continue; fi
    [ -d "$leftover" ] || continue
    # Its server writes the registry into it as it ends: ended before it is removed.
    WINEPREFIX=$leftover wineserver -k >/dev/null 2>&1 </dev/null 9>&- || true
    WINEPREFIX=$leftover wineserver -w >/dev/null 2>&1 </dev/null 9>&- || true
    rm -rf "$leftover"
  done
}
new_work() {
  work=$(mktemp -d "$base/wine.tervix-XXXXXX") || cannot_write "папку в $base"
}

# Moves the complete work folder into the prefix's place with one mv: the place holds either
# no folder or a whole one. The user's own folder of the old prefix (kept, unless it is
# lost with its prefix) moves into the new one.
place_work() {  # keep-user-folder (yes or no)
  own=$work/drive_c/users/$(id -un)
  if [ "$1" = yes ] && [ -d "$prefix/drive_c/users/$(id -un)" ] && [ ! -L "$prefix/drive_c/users/$(id -un)" ]; then
    rm -rf "$own" && mv "$prefix/drive_c/users/$(id -un)" "$own" || cannot_write "$own"
    # The kept folder's links are as the old prefix had them.
    [ -f "$prefix/$user_folders_mark" ] || rm -f "$work/$user_folders_mark"
  fi
  old=
  if [ -e "$prefix" ]; then
    old=$(mktemp -d "$base/wine.tervix-old-XXXXXX") || cannot_write "папку в $base"
    mv "$prefix" "$old/" || cannot_write "$old"
  fi
  mv "$work" "$prefix" || cannot_write "$prefix"
  work=
  [ -z "$old" ] || rm -rf "$old"
}

# Makes the folder complete under a temporary name and moves it into place: PREPARE is the
# wineboot mode, -i for a new prefix, -u to update a copy of the present one to the present
# Wine. The server ends once the registry is complete, which writes it; Wine's files are
# linked once the trainer's window is there (link_prefix).
prepare() {  # mode
  remove_leftovers
  check_space "для подготовки папки Wine" $(($(wine_files_kb) + prefix_margin_kb))
  new_work
  if [ "$1" = -u ]; then
    cp -a "$prefix/." "$work/" || cannot_write "$work"
    rm -f "$work/$record" "$work/$linked_mark"
    # wineboot updates a prefix of copies: through the links it would write into Wine's files.
    "$link_wine_files" --copy-back "$work" >>"$log" 2>&1 ||
      fail_with "$exit_prepare_failed" "не удалось скопировать папку Wine $prefix для обновления. Сообщения: $log"
  fi
  wine_run_undisplayed "$work" wineboot "$1" && [ -f "$work/drive_c/windows/system32/kernel32.dll" ] ||
    fail_with "$exit_prepare_failed" "Wine не смог подготовить папку $prefix. Сообщения Wine: $log"
  place_fonts "$work"
  tervix_dialog_font_registered "$work" ||
    wine_run_undisplayed "$work" wine reg import "Z:$dialog_font_reg" ||
    fail_with "$exit_prepare_failed" "Wine не смог записать шрифт окна в папку $prefix. Сообщения Wine: $log"
  # Ending the server writes the registry; -w waits until it has ended.
  wine_run "$work" wineserver -k || true
  wine_run "$work" wineserver -w || true
  registry_written "$work" ||
    fail_with "$exit_prepare_failed" "Wine не записал реестр папки $prefix. Сообщения Wine: $log"
  printf '%s\n' "$wine_version" >"$work/$record" || cannot_write "$work"
  # A new prefix's user folders wineboot has pointed into this home itself.
  [ "$1" != -i ] || : >"$work/$user_folders_mark" || cannot_write "$work"
  place_work no
}

# Replaces the prefix's copies of Wine's files by links; a folder left unlinked is linked
# by the next start. The program may run meanwhile: each link replaces its copy at once.
link_prefix() {
  if "$link_wine_files" "$prefix" >>"$log" 2>&1; then
    : >"$prefix/$linked_mark" || true
  else
    say "не удалось заменить копии файлов Wine ссылками; это сделает следующий запуск. Сообщения: $log"
  fi
}

# Debian's Wine does not search its own font folder: without them in the prefix the title
# bar's buttons show letters and the dialog font is wider than on Windows; above 144 dpi the
# bitmap dialog font is left out, for its substitute. Placed as copies, which the preparation
# then links like Wine's other files.
place_fonts() {  # prefix
  tervix_place_prefix_fonts "$wine_fonts" "$1" "$(tervix_prefix_dpi "$1")" ||
    fail_with "$exit_prepare_failed" "не удалось поместить шрифты Wine в папку $1"
}

# Two starts at once (a double click in the menu): the second waits for the first one's
# preparation, and then leaves the window to the first one when it was started the same way.
# What a start was started with is written under the lock, and read by the next one once it
# holds the lock in turn.
ready_prefix() {  # the launcher's arguments
  waited=
  waited_for=
  if ! prefix_ready; then
    exec 9>"$lock"
    if ! flock -n 9; then
      say "Тервикс уже готовит папку Wine в другом окне: жду."
      waited=1
      flock 9
      waited_for=$(cat "$state/starting" 2>/dev/null || true)
    fi
    { printf '%s\n' "$*" >"$state/starting.new" && mv -f "$state/starting.new" "$state/starting"; } 2>/dev/null ||
      cannot_write "$state/starting"
    # A placed folder whose registry is not on disk: the server that made it still holds it
    # (the start that made it ended early) and writes it as it ends, or it was lost with its
    # server. While this start holds the lock no program runs on that server.
    if prefix_recorded && ! registry_written "$prefix"; then
      wine_run "$prefix" wineserver -k || true
      wine_run "$prefix" wineserver -w || true
    fi
    if prefix_ready; then
      if [ -n "$waited" ] && [ "$waited_for" = "$*" ]; then
        say "Тервикс открывается в окне первого запуска."
        exit 0
      fi
    else
      # A server kept from the older Wine would not talk to the newer one.
      if [ -d "$prefix" ]; then
        wine_run "$prefix" wineserver -k || true
        wine_run "$prefix" wineserver -w || true
      fi
      keep=no
      [ ! -f "$prefix/$record" ] || ! registry_written "$prefix" || keep=yes
      if template_usable && from_template "$keep"; then
        say "папка Wine взята из образца $template"
        printf 'tervix: the prefix copied from the template %s\n' "$template" >>"$log"
      else
        say "${template_why:-образец $template не скопирован}: папка Wine готовится для этого пользователя"
        printf 'tervix: no template (%s): the prefix is prepared for this account\n' "${template_why:-copy failed}" >>"$log"
        show_preparing
        # Updated when it is sound and only another Wine's; made anew otherwise.
        if [ "$keep" = yes ]; then prepare -u; else prepare -i; fi
      fi
    fi
    exec 9>&-
  fi
  mend_user_folders
  # The resolution may have changed since the last start (winecfg).
  place_fonts "$prefix"
}
