#!/usr/bin/env bash
# Fails when an include runs back up a floor or across to another folder of the same floor, so
# that no folders can form a cycle. The floors, from the bottom:
#   1 engine   2 platform   3 output, maintenance, adjustment   4 mainwindow
#   5 app, tools, bench, tests (they may include anything below them, not one another)
# A folder that holds C++ files and is not on a floor fails too: give it one here.
# It judges what the compiler reads, not the text of the includes: the preprocessor lists the
# headers each object depends on (-MM, with the object's own flags from compile_commands.json of
# a build, or of a scratch configure), and each header (any C++ file not compiled as an object)
# is preprocessed alone with the flags of an object of its own folder (else of its top folder,
# else any), so a header that includes upward fails even when only higher floors include it. A
# header counts by the folder it resolves to, however the include spells its path.
# Usage: check-floors.sh [project folder [compile_commands.json]]
#   the folder defaults to the one above this script; without a compile database the project is
#   configured in a scratch folder first. FLOORS_JOBS files are preprocessed at once (default:
#   the number of cores).
set -euo pipefail
root=$(realpath "${1:-$(dirname "$0")/..}")
database=${2:+$(realpath "$2")}
cd "$root"

declare -A floor=([engine]=1 [platform]=2 [output]=3 [maintenance]=3 [adjustment]=3 [mainwindow]=4
    [app]=5 [tools]=5 [bench]=5 [tests]=5)

faults=0
fault() {
    echo "$1" >&2
    faults=$((faults + 1))
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export root scratch

# Build folders, hidden folders and node_modules are not the project's.
outside() {
    case /$1/ in /build*|/.*|*/node_modules/*) return 0 ;; esac
    return 1
}

# Every C++ file of the project, sources and headers, relative to the root.
mapfile -t files < <(find . \( -path './build*' -o -path './.*' -o -name node_modules \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.cc' -o -name '*.cxx' -o -name '*.c++' -o -name '*.C' -o -name '*.h' \
    -o -name '*.hh' -o -name '*.hpp' -o -name '*.hxx' -o -name '*.h++' -o -name '*.H' -o -name '*.ipp' \
    -o -name '*.tpp' -o -name '*.inl' \) -print | sed 's#^\./##' | sort)

declare -A told=()
for file in "${files[@]}"; do
    if [[ $file != */* ]]; then
        fault "$file: a C++ file at the top of the project stands on no floor (scripts/check-floors.sh)"
        continue
    fi
    dir=${file%%/*}
    if [ -z "${floor[$dir]:-}" ] && [ -z "${told[$dir]:-}" ]; then
        told[$dir]=1
        fault "$dir/ holds C++ files but stands on no floor (scripts/check-floors.sh)"
    fi
done

# The compile command of every object the build makes from a file of the project, from the
# database given or a scratch configure: file, folder the command runs in, and the command
# without its "-o object -c file". A file whose folder makes no object borrows the longest
# command's flags; in a tree without a build (the made-up trees of the test) it takes the
# project's include rule alone: every target has the source root on its include path.
declare -A own=() by_dir=() by_folder=()
objects=()
borrowed=$scratch$'\t'"$(printf '%q -std=c++20 -I%q' "${CXX:-c++}" "$root")"
if [ -n "$database" ] && [ ! -f "$database" ]; then
    echo "no compile database at $database" >&2
    exit 1
fi
if [ -z "$database" ] && [ -f CMakeLists.txt ]; then
    if ! cmake -S "$root" -B "$scratch/build" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
        >"$scratch/configure.log" 2>&1; then
        cat "$scratch/configure.log" >&2
        echo "cannot configure the project to learn its compile commands" >&2
        exit 1
    fi
    # A project that compiles nothing writes no compile_commands.json.
    database=$scratch/build/compile_commands.json
fi
if [ -n "$database" ]; then
    cat >"$scratch/commands.cmake" <<'EOF'
file(READ "${db}" json)
string(JSON count LENGTH "${json}")
set(lines "")
if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON file GET "${json}" ${i} file)
        string(JSON dir GET "${json}" ${i} directory)
        string(JSON command GET "${json}" ${i} command)
        string(APPEND lines "${file}\t${dir}\t${command}\n")
    endforeach()
endif()
file(WRITE "${to}" "${lines}")
EOF
    : >"$scratch/commands.txt"
    if [ -f "$database" ]; then
        cmake -Ddb="$database" -Dto="$scratch/commands.txt" -P "$scratch/commands.cmake"
    fi
    longest=
    while IFS=$'\t' read -r file dir command; do
        [[ $file == "$root"/* ]] || continue
        file=${file#"$root"/}
        outside "$file" && continue
        flags=${command% -o * -c *}
        if [ "$flags" = "$command" ]; then
            fault "$file: cannot take the flags from its compile command: $command"
            continue
        fi
        objects+=("$file"$'\t'"$dir"$'\t'"$flags")
        own[$file]=1
        [ -n "${by_dir[${file%/*}]:-}" ] || by_dir[${file%/*}]=$dir$'\t'$flags
        [ -n "${by_folder[${file%%/*}]:-}" ] || by_folder[${file%%/*}]=$dir$'\t'$flags
        if ((${#flags} > ${#longest})); then longest=$flags borrowed=$dir$'\t'$flags; fi
    done <"$scratch/commands.txt"
fi

# Writes "file<TAB>header" for each project header the compiler reads for the file, or
# "!<TAB>file<TAB>error" when it cannot read it.
deps_of() {  # deps_of <job number> <file> <folder to run in> <flags> [-x c++]
    local out=$scratch/deps/$1 file=$2 dir=$3 flags=$4 lang=${5:-} text path
    local -a words
    if ! cd "$dir" 2>/dev/null; then
        printf '!\t%s\t%s\n' "$file" "cannot enter $dir" >"$out"
        return 0
    fi
    if ! text=$(eval "$flags $lang -MM -MG \"\$root/\$file\"" 2>"$scratch/errors/$1"); then
        printf '!\t%s\t%s\n' "$file" "$(grep -m1 error "$scratch/errors/$1" || grep -m1 . "$scratch/errors/$1")" >"$out"
        return 0
    fi
    # A make rule: "object: file header... \" over several lines, spaces in names escaped.
    text=${text//\\$'\n'/ }
    text=${text#*: }
    text=${text//\\ /$'\x01'}
    read -ra words <<<"$text"
    words=("${words[@]//$'\x01'/ }")
    # -MG lists the headers it cannot find as written; they name no file.
    realpath -qe -- "${words[@]}" | while IFS= read -r path; do
        if [[ $path == "$root"/* && $path != "$scratch"/* ]]; then
            printf '%s\t%s\n' "$file" "${path#"$root"/}"
        fi
    done >"$out" || true
}
export -f deps_of

# Each object with its own command; every other C++ file alone, as C++, with the flags of an
# object in its folder (the nearest one, else any).
mkdir "$scratch/deps" "$scratch/errors"
jobs=0
{
    for object in "${objects[@]}"; do
        IFS=$'\t' read -r file dir flags <<<"$object"
        printf '%s\0' "$((jobs++))" "$file" "$dir" "$flags" ""
    done
    for file in "${files[@]}"; do
        [ -z "${own[$file]:-}" ] || continue
        use=${by_dir[${file%/*}]:-${by_folder[${file%%/*}]:-$borrowed}}
        printf '%s\0' "$((jobs++))" "$file" "${use%%$'\t'*}" "${use#*$'\t'}" "-x c++"
    done
} >"$scratch/jobs"
xargs -0 -r -n 5 -P "${FLOORS_JOBS:-$(nproc 2>/dev/null || echo 2)}" bash -c 'deps_of "$@"' _ <"$scratch/jobs" || true
answered=$(find "$scratch/deps" -type f | wc -l)
if ((answered != jobs)); then
    echo "the compiler's list of headers came back for $answered of $jobs files" >&2
    exit 1
fi

# The line of the file whose include resolves to the header, beside the file or under the root;
# else the one include of a file of that name (found through another include path); else none,
# as when the header comes through another header.
line_of() {  # line_of <file> <header>
    local number name named=()
    while IFS=: read -r number name; do
        name=${name#*include}
        name=${name#*[\"<]}
        name=${name%%[\">]*}
        if [ "$(realpath -qe -- "${1%/*}/$name")" = "$root/$2" ] ||
            [ "$(realpath -qe -- "$root/$name")" = "$root/$2" ]; then
            echo "$number"
            return
        fi
        [ "${name##*/}" != "${2##*/}" ] || named+=("$number")
    done < <(grep -nE '#[[:space:]]*include[[:space:]]*[<"]' "$1" | grep -vE '^[0-9]+:[[:space:]]*//')
    if ((${#named[@]} == 1)); then echo "${named[0]}"; fi
}

# A header the file includes itself is told with its line; the headers of one upper folder that
# come through other headers are told together.
declare -A through=()
keys=()
while IFS=$'\t' read -r file header; do
    if [ "$file" = '!' ]; then
        IFS=$'\t' read -r file error <<<"$header"
        fault "$file: the compiler cannot read it, so its includes go unchecked: $error"
        continue
    fi
    outside "$header" && continue
    from=${file%%/*}
    to=${header%%/*}
    [ "$from" = "$to" ] && continue
    [[ $header == */* && -n ${floor[$to]:-} ]] || continue  # not on a floor: told above
    [ -n "${floor[$from]:-}" ] || continue
    ((floor[$to] >= floor[$from])) || continue
    line=$(line_of "$file" "$header")
    if [ -n "$line" ]; then
        fault "$file:$line: $from/ (floor ${floor[$from]}) includes $to/ (floor ${floor[$to]}): $header; includes run only down the floors"
    else
        key=$file$'\t'$to
        [ -n "${through[$key]:-}" ] || keys+=("$key")
        through[$key]+=" $header"
    fi
done < <(find "$scratch/deps" -type f -exec cat {} + | sort -u)
for key in "${keys[@]}"; do
    IFS=$'\t' read -r file to <<<"$key"
    from=${file%%/*}
    fault "$file: $from/ (floor ${floor[$from]}) includes $to/ (floor ${floor[$to]}) through other headers:${through[$key]}; includes run only down the floors"
done

if ((faults > 0)); then
    echo "$faults fault(s) against the floors" >&2
    exit 1
fi
echo "Includes run only down the floors."
