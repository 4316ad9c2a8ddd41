// RMPathSubSearch: a forest stretch of a path request's route, as far as the request's lists need it.
#pragma once

// Stands in for the forest stretch until the local meshes through forests are built: the region
// search collects none yet, so a request's list of stretches stays empty.
class RMPathSubSearch
{
};
