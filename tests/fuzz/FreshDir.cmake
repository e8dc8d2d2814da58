# cmake -DDIR=<folder> -P FreshDir.cmake: empties (or creates) a smoke run's scratch corpus folder.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
