# shellcheck shell=sh disable=SC2034,SC2154 # its variables are set and read across tervix and its parts
# Part of the launcher (sourced by tervix): how long Wine's server and its services stay
# after the window closes, so that the next start within a lesson finds them running and
# opens at once; shorter while many accounts keep one (a terminal server), each some 70 MB.
# The settings server-keep, server-keep-busy and busy-accounts of the configuration file
# change them.

# The administrator's settings (the man page lists them).
config=${TERVIX_CONFIG:-/etc/tervix.conf}
default_server_keep=600
default_server_keep_busy=60
default_busy_accounts=5

# The administrator's setting NAME of the configuration file, a whole number, or DEFAULT.
setting() {  # name default
  value=
  [ ! -r "$config" ] || value=$(sed -n "s/^[[:space:]]*$1[[:space:]]*=[[:space:]]*\([0-9][0-9]*\)[[:space:]]*\(#.*\)\{0,1\}$/\1/p" \
    "$config" 2>/dev/null | tail -n 1)
  echo "${value:-$2}"
}
# The other accounts whose Wine server runs now. Every start counts them: read by the shell
# itself, with a process only for another account's server.
other_accounts_with_server() {
  others=
  for dir in /proc/[0-9]*; do
    read -r name 2>/dev/null <"$dir/comm" || continue
    case $name in wineserver*) ;; *) continue ;; esac
    [ ! -O "$dir" ] || continue
    owner=$(stat -c %u "$dir" 2>/dev/null) || continue
    case "$others " in *" $owner "*) ;; *) others="$others $owner" ;; esac
  done
  set -- $others
  echo $#
}
choose_server_keep() {
  server_keep_seconds=$(setting server-keep "$default_server_keep")
  busy_accounts=$(setting busy-accounts "$default_busy_accounts")
  if [ "$(other_accounts_with_server)" -ge "$busy_accounts" ]; then
    server_keep_seconds=$(setting server-keep-busy "$default_server_keep_busy")
  fi
}
