#!/usr/bin/env bash
# Fails when an #include in src/ goes against the layer order written in the README's
# architecture section (a folder may include itself and the folders after it in the order), and
# when the includes make a loop between folders, each with its own message.
# Usage: check-layers.sh [REPOSITORY]   (default: the repository this script is in)
set -euo pipefail
repo="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
readme="$repo/README.md"

order_line=$(grep -m1 '^shell → ' "$readme") || {
  echo "$readme: no layer order (a line starting 'shell → ')" >&2
  exit 2
}
read -ra layers <<<"${order_line//→/ }"

declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

# One include for each pair of folders that depend on each other, to show where a loop comes from.
declare -A example
status=0
while IFS= read -r -d '' file; do
  relative=${file#"$repo/src/"}
  folder=${relative%%/*}
  [ -n "${rank[$folder]+set}" ] || continue
  while IFS=: read -r line included; do
    target=${included%%/*}
    [ -n "${rank[$target]+set}" ] && [ "$target" != "$folder" ] || continue
    edge="$folder $target"
    [ -n "${example[$edge]+set}" ] || example[$edge]="src/$relative:$line includes $included"
    if ((rank[$target] < rank[$folder])); then
      echo "src/$relative:$line: $folder may not include $included"
      status=1
    fi
  done < <(grep -noE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+[">]' "$file" |
    sed -E 's/^([0-9]+):.*include[[:space:]]*["<]([^">]+)[">].*/\1:\2/')
done < <(find "$repo/src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

# The folders' graph is sorted by tsort, which names the folders of every loop it breaks, in the
# order their includes run ("tsort: a", "tsort: b", ... after "input contains a loop").
report_loop() {
  local -a loop=("$@")
  local path="${loop[*]} ${loop[0]}"
  echo "loop between folders: ${path// / → }"
  for i in "${!loop[@]}"; do
    echo "  ${example[${loop[$i]} ${loop[$(((i + 1) % ${#loop[@]}))]}]}"
  done
}
edges=$(printf '%s\n' "${!example[@]}" | sort)
if [ -n "$edges" ] && ! loops=$(tsort <<<"$edges" 2>&1 >/dev/null); then
  status=1
  members=()
  while IFS= read -r message; do
    if [[ $message == *"input contains a loop"* ]]; then
      ((${#members[@]} == 0)) || report_loop "${members[@]}"
      members=()
    else
      members+=("${message##*: }")
    fi
  done <<<"$loops"
  ((${#members[@]} == 0)) || report_loop "${members[@]}"
fi

if ((status == 0)); then
  echo "layers: every include in src/ follows the order in README.md, with no loop between folders"
fi
exit $status
