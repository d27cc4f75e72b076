#!/usr/bin/env bash
# twtool tarnwell SOURCE WORK ARCHIVE JOB-INI JOB-DIR: the seed archive of
# SOURCE rebuilt by the program in WORK (its own data and config folders) and
# copied to ARCHIVE; the demo job of JOB-INI, selecting every item of the
# rebuilt project, written to JOB-DIR/DemoJob.scr with its option files.
set -euo pipefail
twtool="$1" tarnwell="$2" source="$3" work="$4" archive="$5" job_ini="$6" job_dir="$7"
rm -rf -- "$work"
mkdir -p -- "$work/data" "$work/config"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen
"$twtool" demo-seed "$source" "$work/archive" >/dev/null
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$tarnwell" REBUILD_DEMO_PROJECT="$work/archive" 2>/dev/null || status=$?
if [ "$status" -ne 0 ]; then
  echo "the demo project rebuild failed with exit status $status; its log:" >&2
  grep -a "DEMO PROJECT REBUILDER" "$work/data/Tarnwell/Tw.log" >&2 || true
  exit 1
fi
mkdir -p -- "$(dirname -- "$archive")" "$job_dir"
cp -- "$work/archive/DemoProject.zip" "$archive"
project="$work/data/Tarnwell/Data/Tarnwell 8 Demo Project v13.tpj"
items="$("$twtool" project-tree "$project" | awk -F'\t' '{ print $3 }' | paste -sd'~' -)"
cp -- "$source/DemoJob.xml" "$job_dir/DemoJob Code Analyzer Options.xml"
cp -- "$source/DemoJob.ini" "$job_dir/DemoJob Preferences.ini"
{ sed '/^\[Export Options\]/,$d' "$job_ini"; echo "SelectItems=$items"; echo; sed -n '/^\[Export Options\]/,$p' "$job_ini"; } > "$work/demo-job.ini"
# $XDG_DATA_HOME stays a reference, expanded when the job runs.
mkdir -p -- "$work/home"
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/home" "$twtool" job write "$work/demo-job.ini" "$job_dir/DemoJob.scr"
