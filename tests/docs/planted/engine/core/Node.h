// a file the planted docs name
