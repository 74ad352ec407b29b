#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tests/docs/completion.sh BASH_COMPLETION ZSH_COMPLETION: the bash
# completion offers what a user asks of it at each place of a command line,
# and the zsh completion is valid zsh where zsh is installed.
set -uo pipefail
. "$1"
failures=0

# complete_line WORD... : COMPREPLY for the last word, as bash fills it.
complete_line() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _fbtrns
  echo "${COMPREPLY[*]}"
}
expect() {
  local want=$1
  shift
  local got
  got=$(complete_line "$@")
  [ "$got" = "$want" ] || { echo "completing '$*': '$got', expected '$want'" >&2; failures=1; }
}

expect "read report" fbtrns re
expect "diff" fbtrns di
expect "--version" fbtrns --v
expect "--wiring" fbtrns read --w
expect "--max-diagnostics" fbtrns check examples --max
expect "--version" fbtrns path --vers
expect "" fbtrns read --terminal ""
cd "$(dirname "$0")"
expect "completion.sh" fbtrns check --wiring completion.s
expect "completion.sh" fbtrns report -o completion.s

if command -v zsh >/dev/null; then
  zsh -n "$2" || { echo "$2 is no valid zsh" >&2; failures=1; }
else
  echo "no zsh: the zsh completion's syntax is not checked"
fi
exit "$failures"
