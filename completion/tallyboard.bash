# bash completion for tly, tlycfg, tlyview and tly-demo-board                -*- shell-script -*-
# Installed once per program under its name, as bash-completion loads completions on demand;
# each copy defines all four. It uses bash-completion's helpers where they are loaded and
# plain compgen otherwise.

# Completes the current word as a file name, or as a folder name with -d.
_tallyboard_files() {
  if declare -F _filedir >/dev/null; then
    _filedir "$@"
  else
    local IFS=$'\n'
    # shellcheck disable=SC2207  # one name per line
    COMPREPLY=($(compgen "${1:--f}" -- "${COMP_WORDS[COMP_CWORD]}"))
  fi
}

# Completes the current word from the words given.
_tallyboard_words() {
  # shellcheck disable=SC2207
  COMPREPLY=($(compgen -W "$1" -- "${COMP_WORDS[COMP_CWORD]}"))
}

_tly() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  case $prev in
    --json | --history | --charts) _tallyboard_files; return ;;
    --period) _tallyboard_words 'day week month year'; return ;;
  esac
  case $cur in
    -*) _tallyboard_words '--json --history --period --charts --check --help -h --version' ;;
    *) _tallyboard_files ;;
  esac
}
complete -F _tly tly

_tlycfg() {
  COMPREPLY=()
  _tallyboard_words '--help -h --version'
}
complete -F _tlycfg tlycfg

_tlyview() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]} word
  COMPREPLY=()
  case $prev in
    -o | --output) _tallyboard_files; return ;;
    --title | --heading | --cell | --rows) return ;;
  esac
  # After "--" every word is a file.
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    if [ "$word" = "--" ]; then
      _tallyboard_files
      return
    fi
  done
  case $cur in
    -*) _tallyboard_words '--text --html -o --output --each --title --heading --cell --avatar --rows -- --help -h --version' ;;
    *) _tallyboard_files ;;
  esac
}
complete -F _tlyview tlyview

_tly_demo_board() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  case $prev in
    --users | --areas | --seed | --days | --active) return ;;
  esac
  case $cur in
    -*) _tallyboard_words '--users --areas --seed --days --active --absolute --help -h --version' ;;
    *) _tallyboard_files -d ;;
  esac
}
complete -F _tly_demo_board tly-demo-board
