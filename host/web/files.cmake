# Writes pexiro.files.json into DIR: the size and SHA-256 of each of the
# game's files (the page checks its downloads against them), which of them
# only some players download, the page's other files (the service worker
# keeps them for offline play), and a version that changes whenever any of
# them does.
#   cmake -DDIR=... -DGAME="a;b" -DOPTIONAL="b" -DPAGE="c;d" -P files.cmake
set(_entries)
set(_all)
foreach(_file ${GAME})
  file(SIZE ${DIR}/${_file} _size)
  file(SHA256 ${DIR}/${_file} _hash)
  list(APPEND _entries "    \"${_file}\": { \"size\": ${_size}, \"sha256\": \"${_hash}\" }")
  string(APPEND _all "${_hash}")
endforeach()
set(_page)
foreach(_file ${PAGE})
  file(SHA256 ${DIR}/${_file} _hash)
  list(APPEND _page "\"${_file}\"")
  string(APPEND _all "${_hash}")
endforeach()
string(SHA256 _version "${_all}")
string(SUBSTRING ${_version} 0 16 _version)
list(JOIN _entries ",\n" _entries)
list(JOIN _page ", " _page)
set(_optional)
foreach(_file ${OPTIONAL})
  list(APPEND _optional "\"${_file}\"")
endforeach()
list(JOIN _optional ", " _optional)
file(WRITE ${DIR}/pexiro.files.json.tmp
     "{\n  \"version\": \"${_version}\",\n  \"files\": {\n${_entries}\n  },\n  \"optional\": [${_optional}],\n  \"page\": [${_page}]\n}\n")
file(RENAME ${DIR}/pexiro.files.json.tmp ${DIR}/pexiro.files.json)
