# Zips Kadenzor.exe of the working folder into OUTPUT, dated EPOCH (seconds
# since 1970): the one entry, its date and its mode fixed, so that the same
# program gives the same zip. Run with TZ=UTC (the zip's times are local).
# Usage: cmake -DOUTPUT=<zip> -DEPOCH=<seconds> -P portable_zip.cmake
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
string(TIMESTAMP mtime "%Y-%m-%d %H:%M:%S UTC" UTC)
file(ARCHIVE_CREATE OUTPUT ${OUTPUT} PATHS Kadenzor.exe FORMAT zip MTIME ${mtime})
