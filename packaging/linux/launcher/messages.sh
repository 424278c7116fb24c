# shellcheck shell=sh disable=SC2034,SC2154 # its variables are set and read across tervix and its parts
# Part of the launcher (sourced by tervix): what it says, on the standard error and in its
# windows, the failures with their exit codes and the window of a first start's preparation.

title_failure="Тервикс: ошибка"
title_preparing="Тервикс: первый запуск"

say() { printf 'tervix: %s\n' "$*" >&2; }

# zenity refuses Cyrillic arguments in a locale that is not UTF-8 (LANG=C): the windows run
# in one of the launcher's own, the Russian one where it is installed.
if locale -a 2>/dev/null | grep -qixE 'ru_RU\.utf-?8'; then
  russian_locale=1 dialog_locale=$wine_locale
else
  russian_locale='' dialog_locale=C.UTF-8
fi
dialog() { LANG=$dialog_locale LC_ALL=$dialog_locale zenity "$@"; }

# "Preparing" in a window, until the trainer's window is there.
preparing_dialog=
show_preparing() {
  message="Тервикс запускается впервые: готовится папка Wine, это займёт несколько секунд."
  say "$message"
  command -v zenity >/dev/null 2>&1 || return 0
  # The window closes at 100 %, which its input gives once the launcher has ended, however
  # it ended (tail watches its process): no window stays after a killed start. Neither may
  # keep the preparation's lock (fd 9).
  # zenity is the pipeline's own process, which close_preparing ends.
  # (A redirection of the group would leave the shell a saved copy of fd 9: closed inside.)
  { exec 9>&-; tail -f /dev/null --pid=$$ 2>/dev/null; echo 100; } |
    LANG=$dialog_locale LC_ALL=$dialog_locale zenity --progress --pulsate --auto-close --no-cancel --title="$title_preparing" \
      --text="$message" >/dev/null 2>&1 9>&- &
  preparing_dialog=$!
}
close_preparing() {
  [ -n "$preparing_dialog" ] || return 0
  kill "$preparing_dialog" 2>/dev/null || true
  preparing_dialog=
}

# A failure: on the terminal, and in a window when there is no terminal to read it on (a
# start from the menu). Ends the launcher with the code.
fail_with() {  # code message
  close_preparing
  say "$2"
  if [ ! -t 2 ] && [ -n "${DISPLAY:-}" ] && command -v zenity >/dev/null 2>&1; then
    dialog --error --no-wrap --title="$title_failure" --text="$2" </dev/null >/dev/null 2>&1 9>&- || true
  fi
  exit "$1"
}
