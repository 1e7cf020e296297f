# SPDX-License-Identifier: GPL-3.0-or-later
# Writes SITE/sw.js from TEMPLATE with the digest of the page's files in SITE as its build's
# name, so that a build whose files differ is a new service worker with a cache of its own.
set(files index.html page.css start.js zorvan.js zorvan.wasm manifest.webmanifest icon-32.png
          icon-128.png icon-256.png)
set(digests "")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${digest}${file}")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 build)
file(READ ${TEMPLATE} text)
string(REPLACE "@ZORVAN_BUILD@" "${build}" text "${text}")
file(WRITE ${SITE}/sw.js.new "${text}")
file(RENAME ${SITE}/sw.js.new ${SITE}/sw.js)
